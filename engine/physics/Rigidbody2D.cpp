/*
 * Keeps a component's settings and its Box2D body in agreement. The settings live in fields and
 * can be changed without a body; ensureBody creates the body on first use, copies them in and
 * pulls over colliders that are already live. From then on the setters write both field and body,
 * while velocity and pose are read back from the body, because the simulation changes them.
 * releaseBody ends this for good: once released_ is set, no body is created again.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Dynamic leaves the switch for the shared return, so a value outside the enum also gives a
// dynamic body.
b2BodyType box2dType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;  // out of line: PhysicsBody is complete only here

Rigidbody2D::~Rigidbody2D() { releaseBody(false); }

void Rigidbody2D::Awake() { ensureBody(); }

void Rigidbody2D::OnEnable() {
    PhysicsBody* body = ensureBody();
    if (!body) return;
    live_ = true;
    // Placed before it is enabled, so Box2D enters its fixtures in the broadphase at the new pose
    // and not at the old one.
    body->moveToTransform();
    body->motion().restart();  // back from a pool or a pause: drawn where it is put, not slid there
    body->body().SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    live_ = false;
    if (!body_) return;
    body_->body().SetEnabled(false);
    // A disabled body keeps its fixtures, so the list can still be walked here to drop each
    // collider's contacts.
    for (b2Fixture* f = body_->body().GetFixtureList(); f; f = f->GetNext()) world_->dropContactsOf(Collider2D::of(*f));
}

void Rigidbody2D::OnDestroy() { releaseBody(true); }

PhysicsBody* Rigidbody2D::ensureBody() {
    if (released_) return nullptr;
    if (body_) return body_.get();
    world_ = &PhysicsWorld::current();
    // body_ must be set before applyMass and adoptColliders run: the first returns early without
    // it and the second dereferences it.
    body_ = std::make_unique<PhysicsBody>(world_->box2d(), transform(), box2dType(type_), this, live_);
    b2Body& body = body_->body();
    body.SetGravityScale(gravityScale_);
    body.SetFixedRotation(freezeRotation_);
    body.SetLinearVelocity(toB2(velocity_));
    body.SetAngularVelocity(angularVelocity_ * kDegToRad);
    applyMass();
    adoptColliders();
    return body_.get();
}

// Rebuilds just the live colliders whose fixture is not on this body yet; disabled ones and those
// without a fixture are left alone.
void Rigidbody2D::adoptColliders() {
    // Colliders enabled before this body existed sit on static bodies of their own.
    for (Collider2D* collider : gameObject().getComponents<Collider2D>())
        if (collider->live_ && collider->fixture_ && !collider->onBody(*body_)) collider->rebuild();
}

void Rigidbody2D::releaseBody(bool rehomeColliders) {
    // Set before anything else, so that ensureBody returns null to a collider rebuilt below and
    // cannot revive the body.
    released_ = true;
    if (!body_) return;
    std::vector<Collider2D*> attached;
    if (rehomeColliders)
        for (b2Fixture* f = body_->body().GetFixtureList(); f; f = f->GetNext()) attached.push_back(&Collider2D::of(*f));
    // Destroying the body destroys its fixtures, which is why the colliders were collected first.
    // From the destructor the list is empty and nothing is rebuilt.
    body_.reset();
    for (Collider2D* collider : attached) collider->rebuild();
}

// Spreads mass_ over the fixtures by area. At density 1 a shape's mass equals its area, so boxes
// of 2x1 and 1x1 sum to 3; with mass_ 6 the density becomes 2 and the boxes weigh 4 and 2. Must
// run again whenever the fixtures or the mass change.
void Rigidbody2D::applyMass() {
    if (!body_) return;
    b2Body& body = body_->body();
    if (body.GetType() != b2_dynamicBody) return;
    float area = 0.0f;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2MassData unit;
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
    }
    if (area > 0.0f) {
        const float density = mass_ / area;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) f->SetDensity(density);
        // SetDensity alone does not change the body's mass; Box2D recomputes it here.
        body.ResetMassData();
    } else {
        // With no area to spread it over, the mass sits at the body's origin with no rotational
        // inertia.
        const b2MassData point{mass_, {0.0f, 0.0f}, 0.0f};
        body.SetMassData(&point);
    }
}

bool Rigidbody2D::acceptFinite(float value, const char* what) const {
    if (std::isfinite(value)) return true;
    Log::error("Rigidbody2D on '" + gameObject().name() + "': " + what + " must be finite; keeping the old value");
    return false;
}

bool Rigidbody2D::acceptFinite(Vec2 value, const char* what) const {
    // Stops at the first bad component, so a vector with two of them logs one error.
    return acceptFinite(value.x, what) && acceptFinite(value.y, what);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    b2Body& body = body_->body();
    body.SetType(box2dType(type));
    // SetType drops the body's contacts and Box2D would find them again only after the next
    // step, leaving a step without contact (and a second begin). Re-placing the body makes Box2D
    // look for contacts at the start of the next step instead.
    body.SetTransform(body.GetPosition(), body.GetAngle());
    // A mass set while the body was not dynamic reached only mass_, and SetType recomputes from
    // the old densities, so it is applied now.
    applyMass();
}

void Rigidbody2D::setMass(float mass) {
    // NaN compares false with 0, so the second test alone would let it through.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::error("Rigidbody2D on '" + gameObject().name() + "': mass must be finite and above 0; keeping the old mass");
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!acceptFinite(scale, "gravity scale")) return;
    gravityScale_ = scale;
    if (body_) body_->body().SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->body().SetFixedRotation(freeze);
    // SetFixedRotation makes Box2D recompute the mass from the fixtures, which would lose the
    // point mass of a body without any.
    applyMass();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? toVec2(body_->body().GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!acceptFinite(velocity, "velocity")) return;
    velocity_ = velocity;
    if (body_) body_->body().SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->body().GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!acceptFinite(degreesPerSecond, "angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->body().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Unlike the setters, this keeps nothing for later: without a body the push is dropped, though a
// bad value is still logged. With mass 2, an impulse of 6 adds 3 to the velocity at once, while a
// force of 6 over a 0.02 s step adds 0.06. Passing true wakes a sleeping body.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!acceptFinite(force, mode == ForceMode2D::Force ? "force" : "impulse") || !body_) return;
    // Box2D adds a force to the next step's velocity integration and clears it afterwards.
    if (mode == ForceMode2D::Force) body_->body().ApplyForceToCenter(toB2(force), true);
    else body_->body().ApplyLinearImpulseToCenter(toB2(force), true);
}

Vec2 Rigidbody2D::position() const { return body_ ? toVec2(body_->body().GetPosition()) : transform().position(); }

float Rigidbody2D::rotation() const {
    return body_ ? body_->body().GetAngle() * kRadToDeg : transform().rotation();
}

}  // namespace engine
