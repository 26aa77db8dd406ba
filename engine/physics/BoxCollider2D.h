#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle turning with its object; its sides scale with the object's world scale.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    /// Both sides finite and not negative; anything else is refused with a logged error.
    void setSize(Vec2 size);
    Bounds2D bounds() const override;

protected:
    bool buildShape(Vec2 worldScale, ShapeBuffer& out) const override;

private:
    Vec2 halfExtents(Vec2 worldScale) const;

    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
