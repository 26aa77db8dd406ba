/*
 * Builds a 2D affine map from translation, rotation and scale, and composes and inverts such maps.
 */
#include "engine/core/Math.h"

namespace engine {

Affine Affine::trs(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // Scale applies first, then rotation, then translation: 90 degrees with scale (2, 1) takes (1,
    // 0) to (0, 2) + t.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right-hand map applies first: (A * B).apply(p) equals A.apply(B.apply(p)), up to rounding.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    const float det = determinant();
    if (det == 0.0f) return {};  // a collapsed transform has no inverse; identity keeps callers finite
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
