#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A disc; the radius grows with the larger of the object's two world scale factors.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    /// Finite and not negative; anything else is refused with a logged error.
    void setRadius(float radius);
    Bounds2D bounds() const override;

protected:
    bool buildShape(Vec2 worldScale, ShapeBuffer& out) const override;

private:
    float scaledRadius(Vec2 worldScale) const;

    float radius_ = 0.5f;
};

}  // namespace engine
