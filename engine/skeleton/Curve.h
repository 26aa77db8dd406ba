#pragma once
#include <cstdint>

namespace engine {

/// How a keyed value travels from one key to the next. A key's curve shapes the segment that
/// starts at that key. Bezier control points live in the unit square: x is the fraction of the
/// segment's time, y the fraction of its value change (y may leave 0..1 to overshoot).
struct Curve {
    enum class Kind : std::uint8_t { Linear, Stepped, Bezier };

    Kind kind = Kind::Linear;
    float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;

    static const Curve Linear;
    /// Holds the key's value until the next key.
    static const Curve Stepped;
    /// Throws SkeletonError when a control x is outside 0..1 or a value is not finite.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    /// The fraction of the value change reached at `fraction` (0..1) of the segment's time.
    float apply(float fraction) const;
};

inline constexpr Curve Curve::Linear{Curve::Kind::Linear};
inline constexpr Curve Curve::Stepped{Curve::Kind::Stepped};

}  // namespace engine
