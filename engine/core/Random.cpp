/*
 * Generates seeded pseudo-random bits and shapes them into whole-number and real ranges. A seed is
 * stretched into the four state words, and each draw steps that state, so the same seed and the
 * same calls repeat the same results. The Random functions forward to one shared stream.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// Advances x through the reference, so the four calls in reseed mix four different inputs. The
// mixing is one-to-one, so the words differ and the state cannot be all zero, from which the
// generator would never leave.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

RandomStream& processStream() {
    static RandomStream stream;
    return stream;
}

}  // namespace

void RandomStream::reseed(std::uint64_t seedValue) {
    seed_ = seedValue;
    std::uint64_t x = seedValue;
    for (auto& word : s_) word = splitmix(x);
}

std::uint64_t RandomStream::nextBits() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] is overwritten below; the order of these updates is part of the
    // algorithm.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int RandomStream::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the distance between two ints can exceed the range of
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 6, UINT64_MAX % 6 is 3, so the top four values are drawn again and the rest
    // divide evenly by 6.
    std::uint64_t bits;
    do bits = nextBits(); while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(bits % span));
}

float RandomStream::value() {
    // 24 bits give every float step in [0, 1]; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(nextBits() >> 40) / 16777215.0f;
}

float RandomStream::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::seed(std::uint64_t seedValue) { processStream().reseed(seedValue); }
std::uint64_t Random::currentSeed() { return processStream().seed(); }
std::uint64_t Random::nextBits() { return processStream().nextBits(); }
int Random::range(int minInclusive, int maxExclusive) { return processStream().range(minInclusive, maxExclusive); }
float Random::value() { return processStream().value(); }
float Random::range(float minInclusive, float maxInclusive) {
    return processStream().range(minInclusive, maxInclusive);
}

}  // namespace engine
