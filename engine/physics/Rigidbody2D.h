#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class PhysicsBody;
class PhysicsWorld;

enum class RigidbodyType2D {
    Dynamic,    // moved by gravity, forces and contacts
    Kinematic,  // moves at its velocity, unaffected by forces, gravity and contacts
    Static,     // never moves by itself
};

enum class ForceMode2D {
    Force,    // a push over the next physics step: velocity += force × step ÷ mass at that step
    Impulse,  // an instant kick: velocity += impulse ÷ mass now
};

/// Puts its object under physics: the colliders on the same object move with it, and after
/// each step its pose is written to the transform. Moving the transform by code teleports it.
/// Settings made before the object is first active are kept and applied then.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    /// The velocity stays what it was (switching to static stops the body).
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    /// Kinematic, or back to dynamic.
    void setKinematic(bool kinematic) { setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    /// The body's mass whatever the size of its colliders (their densities are set to match).
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    /// Does nothing to a body that is not dynamic or not simulated.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// The body's pose as of the last physics step or teleport.
    Vec2 position() const;
    float rotation() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;

    /// Creates the body on first use; null once the component is being destroyed.
    PhysicsBody* ensureBody();
    void adoptColliders();
    void releaseBody(bool rehomeColliders);
    void applyMass();
    bool acceptFinite(float value, const char* what) const;
    bool acceptFinite(Vec2 value, const char* what) const;

    std::unique_ptr<PhysicsBody> body_;
    PhysicsWorld* world_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    Vec2 velocity_;               // until the body exists
    float angularVelocity_ = 0.0f;  // degrees per second, until the body exists
    bool live_ = false;           // between OnEnable and OnDisable
    bool released_ = false;       // OnDestroy ran: colliders must not attach any more
};

}  // namespace engine
