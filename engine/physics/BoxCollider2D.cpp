/*
 * Gives a rectangle's two faces to physics, a world box for queries and a Box2D polygon for the
 * fixture, both worked out from the same scaled half sides.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ShapeBuffer.h"

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    if (!acceptLength(size.x, "width") || !acceptLength(size.y, "height")) return;
    size_ = size;
    shapeChanged();
}

Vec2 BoxCollider2D::halfExtents(Vec2 worldScale) const {
    return {0.5f * size_.x * std::abs(worldScale.x), 0.5f * size_.y * std::abs(worldScale.y)};
}

Bounds2D BoxCollider2D::bounds() const {
    const Placement p = placement();
    const Vec2 half = halfExtents(p.scale);
    // Absolute cosine and sine give the box around the turned rectangle: half sides (2, 1) at 90
    // degrees become (1, 2).
    const float c = std::abs(std::cos(p.radians));
    const float s = std::abs(std::sin(p.radians));
    return {p.centre, {c * half.x + s * half.y, s * half.x + c * half.y}};
}

bool BoxCollider2D::buildShape(Vec2 worldScale, ShapeBuffer& out) const {
    const Vec2 half = halfExtents(worldScale);
    if (2.0f * half.x < kMinExtent || 2.0f * half.y < kMinExtent) return false;
    // The angle is 0 because the shape is given in its body's frame.
    out.polygon.SetAsBox(half.x, half.y, toB2(Vec2::scale(offset(), worldScale)), 0.0f);
    out.shape = &out.polygon;
    return true;
}

}  // namespace engine
