/*
 * Keeps a Box2D body and a transform in agreement in both directions. After each synchronisation
 * rememberPose stores both poses; pullTransform compares the transform with its stored pose to
 * spot moves by code, and pushTransform compares the body with its own to spot moves by the
 * simulation.
 */
#include "engine/physics/PhysicsBody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"

namespace engine {

PhysicsBody::PhysicsBody(b2World& world, Transform& transform, b2BodyType type, Rigidbody2D* rigidbody, bool enabled)
    : world_(world), transform_(transform), rigidbody_(rigidbody) {
    b2BodyDef def;
    def.type = type;
    def.enabled = enabled;
    // of() turns this pointer back into the PhysicsBody, which is why the object can be neither
    // copied nor moved.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_.CreateBody(&def);
    moveToTransform();
}

PhysicsBody::~PhysicsBody() {
    // Must run before DestroyBody, which frees the fixtures along with the body.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) Collider2D::of(*f).forgetFixture();
    world_.DestroyBody(body_);
}

void PhysicsBody::moveToTransform() {
    const Vec2 position = transform_.position();
    const float rotation = transform_.rotation();
    if (!isFinite(position) || !std::isfinite(rotation)) {
        // The stored pose is not updated on refusal, so pullTransform tries again each step; the
        // flag keeps that to one log line until a finite pose arrives.
        if (!refusedPose_)
            Log::error("'" + transform_.gameObject().name() +
                       "' has a non-finite position or rotation; its physics body stays where it was");
        refusedPose_ = true;
        return;
    }
    refusedPose_ = false;
    body_->SetTransform(toB2(position), rotation * kDegToRad);
    rememberPose();
}

void PhysicsBody::pullTransform() {
    if (transform_.position() == syncedPosition_ && transform_.rotation() == syncedRotation_) return;
    moveToTransform();
}

void PhysicsBody::pushTransform() {
    const b2Vec2 position = body_->GetPosition();
    const float angle = body_->GetAngle();
    const bool moved = position.x != bodyPosition_.x || position.y != bodyPosition_.y;
    const bool turned = angle != bodyAngle_;
    if (!moved && !turned) return;
    // Position and rotation are written separately, so a body that only slid leaves the
    // transform's rotation untouched.
    if (moved) transform_.setPosition(toVec2(position));
    if (turned) transform_.setRotation(angle * kRadToDeg);
    rememberPose();
}

void PhysicsBody::rememberPose() {
    // Read back rather than keep what was written: the parent's inverse may round, and a
    // mismatch would look like a move by code and teleport the body every step.
    syncedPosition_ = transform_.position();
    syncedRotation_ = transform_.rotation();
    bodyPosition_ = body_->GetPosition();
    bodyAngle_ = body_->GetAngle();
}

}  // namespace engine
