#pragma once
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/StepMotion.h"

namespace engine {

class Rigidbody2D;
class Transform;

/// A Box2D body tied to an object's transform: teleported when code moves the transform,
/// and (when it moves by itself) writing its pose back after each step.
class PhysicsBody {
public:
    /// `rigidbody` is the component owning the body, or null for a collider's own static body.
    PhysicsBody(b2World& world, Transform& transform, b2BodyType type, Rigidbody2D* rigidbody, bool enabled);
    /// Destroys the Box2D body; the colliders whose fixtures it held are told first.
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    static PhysicsBody& of(b2Body& body) { return *reinterpret_cast<PhysicsBody*>(body.GetUserData().pointer); }

    b2Body& body() const { return *body_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    Transform& transform() const { return transform_; }
    /// Its last step, for drawing it between steps.
    StepMotion& motion() { return motion_; }

    /// Places the body at the transform's pose now.
    void moveToTransform();
    /// Teleports the body when the transform no longer holds the pose last synchronised.
    void pullTransform();
    /// Writes the body's pose to the transform when the body moved.
    void pushTransform();

private:
    void rememberPose();

    b2World& world_;
    Transform& transform_;
    Rigidbody2D* rigidbody_;
    b2Body* body_ = nullptr;
    Vec2 syncedPosition_;       // the transform's world pose as of the last synchronisation
    float syncedRotation_ = 0.0f;
    b2Vec2 bodyPosition_{0.0f, 0.0f};  // the body's pose at that moment
    float bodyAngle_ = 0.0f;
    bool refusedPose_ = false;  // a non-finite pose was refused and reported
    StepMotion motion_;
};

}  // namespace engine
