#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace quenvale {

/// Truncates toward zero. Values from a loaded record or from absurd upgrades may be INF or NaN,
/// so out-of-range values saturate at the int32 limits and NaN gives 0 instead of being converted
/// blindly.
inline std::int32_t truncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

/// a + b held at the int32 limits: a balance never wraps round, however many coins are added.
inline std::int32_t addSaturating(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace quenvale
