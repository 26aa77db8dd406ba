#include "engine/core/Random.h"

namespace engine {
namespace {

struct State {
    std::uint64_t seed = 0x51ed2701u;
    std::uint64_t s[4] = {};
};

State& state();

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void reseed(State& st, std::uint64_t seed) {
    st.seed = seed;
    std::uint64_t x = seed;
    for (auto& word : st.s) word = splitmix(x);
}

State& state() {
    static State st = [] {
        State fresh;
        reseed(fresh, fresh.seed);
        return fresh;
    }();
    return st;
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(std::uint64_t seedValue) { reseed(state(), seedValue); }

std::uint64_t Random::currentSeed() { return state().seed; }

std::uint64_t Random::nextBits() {
    auto& s = state().s;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do bits = nextBits(); while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(bits % span));
}

float Random::value() {
    // 24 bits give every float step in [0, 1]; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(nextBits() >> 40) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
