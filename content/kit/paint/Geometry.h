#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content::kit::paint {

using engine::Vec2;

constexpr float kPi = 3.14159265358979323846f;

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
/// The unit vector at `degrees`: 0 points right, positive angles turn clockwise on screen (y down).
/// `v` truncated into [lo, hi]; NaN gives lo. Art parameters are free floats, so every float
/// that becomes a count or an index goes through here.
inline int toIntClamped(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo))) return lo;
    if (!(v < static_cast<float>(hi))) return hi;
    return static_cast<int>(v);
}

inline Vec2 direction(float degrees) {
    const float r = degrees * engine::kDegToRad;
    return {std::cos(r), std::sin(r)};
}

/// An axis-aligned box in canvas pixels, y down.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Box around(Vec2 center, Vec2 halfSize) {
        return {center.x - halfSize.x, center.y - halfSize.y, center.x + halfSize.x, center.y + halfSize.y};
    }
    static Box sized(Vec2 topLeft, Vec2 size) { return {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y}; }
    /// The bounds of nothing at all (unlike a zero-size box, which still marks a point).
    static Box none() { return {0, 0, -1, -1}; }
    bool isNone() const { return x1 < x0 || y1 < y0; }

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 size() const { return {width(), height()}; }
    Vec2 center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    /// The point at fractions (u, v) of the box: (0, 0) top-left, (1, 1) bottom-right.
    Vec2 at(float u, float v) const { return {x0 + u * width(), y0 + v * height()}; }
    /// The part of the box between fractions (u0, v0) and (u1, v1).
    Box part(float u0, float v0, float u1, float v1) const {
        const Vec2 a = at(u0, v0), b = at(u1, v1);
        return {a.x, a.y, b.x, b.y};
    }
    Box inflated(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box translated(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    Box united(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box including(Vec2 p) const {
        return {std::min(x0, p.x), std::min(y0, p.y), std::max(x1, p.x), std::max(y1, p.y)};
    }
    bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    /// The whole pixels the box touches.
    engine::RectInt pixels() const;
};

/// Pixels in both rectangles (an empty rectangle when they do not meet).
engine::RectInt intersect(const engine::RectInt& a, const engine::RectInt& b);
engine::RectInt unite(const engine::RectInt& a, const engine::RectInt& b);
inline bool isEmpty(const engine::RectInt& r) { return r.w <= 0 || r.h <= 0; }

/// A rotation, uniform scale and translation: p' = scale * rotate(p) + offset. Distances scale
/// uniformly under it, which keeps signed distances exact.
class Similarity {
public:
    Similarity() = default;
    static Similarity translation(Vec2 by);
    static Similarity rotation(float degrees, Vec2 about = {});
    static Similarity scaling(float factor, Vec2 about = {});

    Vec2 apply(Vec2 p) const { return {a_ * p.x - b_ * p.y + offset_.x, b_ * p.x + a_ * p.y + offset_.y}; }
    Vec2 applyInverse(Vec2 p) const;
    float scale() const { return std::sqrt(a_ * a_ + b_ * b_); }
    bool isIdentity() const { return a_ == 1.0f && b_ == 0.0f && offset_ == Vec2{}; }
    /// This map followed by `next`.
    Similarity then(const Similarity& next) const;
    /// The bounding box of `box` mapped.
    Box apply(const Box& box) const;

private:
    Similarity(float a, float b, Vec2 offset) : a_(a), b_(b), offset_(offset) {}
    float a_ = 1.0f, b_ = 0.0f;  // scale * (cos, sin)
    Vec2 offset_{};
};

}  // namespace content::kit::paint
