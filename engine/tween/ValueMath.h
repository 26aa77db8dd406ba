#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine::detail {

/// Nearest whole number, ties to the even one, saturated to the int range.
inline int roundHalfToEven(double value) {
    if (std::isnan(value)) return 0;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    rounded = std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                         static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(rounded);
}

/// How a tweened value type adds (relative tweens) and interpolates.
template <class T>
struct ValueMath;

template <>
struct ValueMath<float> {
    static float add(float a, float b) { return a + b; }
    static float lerp(float a, float b, float t) { return a + (b - a) * t; }
};

template <>
struct ValueMath<int> {
    static int add(int a, int b) { return roundHalfToEven(static_cast<double>(a) + b); }
    /// Interpolated in float, as the other values are, then rounded.
    static int lerp(int a, int b, float t) {
        const float span = static_cast<float>(static_cast<std::int64_t>(b) - a);
        return roundHalfToEven(static_cast<float>(a) + span * t);
    }
};

template <>
struct ValueMath<Vec2> {
    static Vec2 add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

template <>
struct ValueMath<Color> {
    static Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color lerp(Color a, Color b, float t) { return Color::lerpUnclamped(a, b, t); }
};

}  // namespace engine::detail
