#pragma once
#include <cstdint>

namespace engine {

/// A random generator of its own (xoshiro256**, seeded through splitmix64), for draws that must
/// not move the process generator on: decoration whose randomness would otherwise change what
/// every later draw of a seeded run gives. Same ranges as Random.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = kDefaultSeed) { reseed(seed); }
    static constexpr std::uint64_t kDefaultSeed = 0x51ed2701u;

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    float value();
    std::uint64_t nextBits();

private:
    std::uint64_t seed_ = kDefaultSeed;
    std::uint64_t s_[4] = {};
};

/// The process random generator (xoshiro256**, seeded through splitmix64).
/// Whole-number ranges exclude the upper bound (equal bounds give the lower);
/// real ranges include both ends.
class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t currentSeed();

    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    /// A real in [0, 1], both ends included.
    static float value();
    static std::uint64_t nextBits();
};

}  // namespace engine
