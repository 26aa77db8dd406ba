#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Fixture;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;
struct ShapeBuffer;

/// A shape taking part in physics while it is enabled and its object is active. It moves with
/// the Rigidbody2D on its own object, or else sits on a static body of its own that follows
/// the transform (and never touches the body of an ancestor it moves with). Sizes are in the
/// object's units, scaled by its world scale; a change of scale rebuilds the shape.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    /// A trigger reports overlaps (trigger enter/stay) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// Centre of the shape relative to the object, in the object's units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& material);

    /// World box around the shape at the object's current placement.
    virtual Bounds2D bounds() const = 0;
    /// The body the collider moves with; null while it has none or sits on its own static body.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider is enabled on an active object and its body is simulated.
    bool simulated() const;

    void OnEnable() override;
    void OnDisable() override;

    static Collider2D& of(b2Fixture& fixture);

protected:
    /// Smallest size a scaled shape may have; below it the collider has no fixture until it grows.
    static constexpr float kMinExtent = 1e-3f;

    /// The shape in its body's frame for the object's world scale; false when degenerate.
    virtual bool buildShape(Vec2 worldScale, ShapeBuffer& out) const = 0;
    /// Called by the shapes' setters.
    void shapeChanged();
    /// Refuses a bad setter value with a message naming the object; false when refused.
    bool acceptFinite(Vec2 value, const char* what) const;
    bool acceptLength(float value, const char* what) const;

    struct Placement {
        Vec2 centre;  // world position of the shape's centre
        float radians = 0.0f;
        Vec2 scale;  // the object's world scale
    };
    Placement placement() const;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ContactPairs;

    static constexpr std::size_t kUsualContactCount = 8;

    void rebuild();
    void releaseFixture();
    /// The body took the fixture with it.
    void forgetFixture() { fixture_ = nullptr; }
    PhysicsBody& resolveBody();
    bool scaleChanged() const;
    bool onBody(const PhysicsBody& body) const;
    void leaveWorld();

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    std::unique_ptr<PhysicsBody> ownBody_;  // static body while no Rigidbody2D holds the fixture
    Vec2 builtScale_;
    bool live_ = false;                     // between OnEnable and OnDisable
    std::size_t registrySlot_ = 0;          // index in the world's collider list
    std::vector<std::size_t> pairSlots_;    // the contact pairs this collider is in
};

}  // namespace engine
