/*
 * Implements the pixel rounding and rectangle arithmetic that masks build on, and the similarity
 * transform, which composes maps by multiplying (a, b) pairs like complex numbers.
 */
#include "content/kit/paint/Geometry.h"

namespace content::kit::paint {

engine::RectInt Box::pixels() const {
    if (empty()) return {};  // also a box with NaN in it
    constexpr int kFar = 1 << 24;  // far beyond any canvas, and safe to subtract
    // Rounds outwards so that partly covered pixels count: x from 1.2 to 3.1 gives left 1, right 4
    // and width 3.
    const int left = toIntClamped(std::floor(x0), -kFar, kFar), top = toIntClamped(std::floor(y0), -kFar, kFar);
    const int right = toIntClamped(std::ceil(x1), -kFar, kFar), bottom = toIntClamped(std::ceil(y1), -kFar, kFar);
    return {left, top, right - left, bottom - top};
}

engine::RectInt intersect(const engine::RectInt& a, const engine::RectInt& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only share an edge have no common pixel and also give the empty rectangle.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

engine::RectInt unite(const engine::RectInt& a, const engine::RectInt& b) {
    // An empty rectangle still has a position, often (0, 0), which would otherwise stretch the
    // result towards it.
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

Similarity Similarity::translation(Vec2 by) { return {1.0f, 0.0f, by}; }

Similarity Similarity::rotation(float degrees, Vec2 about) {
    const Vec2 d = direction(degrees);
    const Similarity r{d.x, d.y, {}};
    // Moves `about` to the origin, turns, and moves it back, so that point stays fixed.
    return translation(-about).then(r).then(translation(about));
}

Similarity Similarity::scaling(float factor, Vec2 about) {
    return translation(-about).then(Similarity{factor, 0.0f, {}}).then(translation(about));
}

Vec2 Similarity::applyInverse(Vec2 p) const {
    // Dividing by the squared scale undoes the scaling, so the scale must not be zero.
    const float k = 1.0f / (a_ * a_ + b_ * b_);
    const Vec2 q = p - offset_;
    return {(a_ * q.x + b_ * q.y) * k, (-b_ * q.x + a_ * q.y) * k};
}

Similarity Similarity::then(const Similarity& next) const {
    // next(this(p)) = n.R (R p + t) + n.t
    return {next.a_ * a_ - next.b_ * b_, next.b_ * a_ + next.a_ * b_, next.apply(offset_)};
}

Box Similarity::apply(const Box& box) const {
    const Vec2 p0 = apply(Vec2{box.x0, box.y0});
    // Starts from a mapped corner, not a default box, which would pull in the origin. All four
    // corners are needed because a rotation can make any of them the extreme.
    Box out{p0.x, p0.y, p0.x, p0.y};
    out = out.including(apply(Vec2{box.x1, box.y0}));
    out = out.including(apply(Vec2{box.x0, box.y1}));
    return out.including(apply(Vec2{box.x1, box.y1}));
}

}  // namespace content::kit::paint
