/*
 * Gives a disc's world box and its Box2D circle, both from one radius scaled by the larger world
 * scale factor.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ShapeBuffer.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    if (!acceptLength(radius, "radius")) return;
    radius_ = radius;
    shapeChanged();
}

float CircleCollider2D::scaledRadius(Vec2 worldScale) const {
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (2, -3) gives
    // 1.5.
    return radius_ * std::max(std::abs(worldScale.x), std::abs(worldScale.y));
}

Bounds2D CircleCollider2D::bounds() const {
    const Placement p = placement();
    const float r = scaledRadius(p.scale);
    return {p.centre, {r, r}};
}

bool CircleCollider2D::buildShape(Vec2 worldScale, ShapeBuffer& out) const {
    const float r = scaledRadius(worldScale);
    // The diameter is compared, so a disc vanishes at the same size as a box side.
    if (2.0f * r < kMinExtent) return false;
    out.circle.m_radius = r;
    out.circle.m_p = toB2(Vec2::scale(offset(), worldScale));
    out.shape = &out.circle;
    return true;
}

}  // namespace engine
