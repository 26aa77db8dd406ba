#pragma once
#include <cstdint>

namespace engine {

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
