/*
 * Keeps one Box2D fixture in step with a collider's settings and its object's scale. Enabling
 * registers the collider with the world and builds the fixture; each accepted change of a setting
 * while live goes through shapeChanged() to rebuild(), which discards the old fixture and makes a
 * new one. The fixture hangs on the object's Rigidbody2D body or on a static body owned here, and
 * its user data leads back to the collider. Settings changed while not live are only stored and
 * take effect at the next enable.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuffer.h"

namespace engine {

Collider2D::Collider2D() = default;  // out of line: PhysicsBody is complete only here

Collider2D::~Collider2D() { leaveWorld(); }

// Works only for fixtures made by rebuild(), which stores a Collider2D pointer in the user data;
// the cast must name that same type.
Collider2D& Collider2D::of(b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

void Collider2D::OnEnable() {
    if (live_) return;
    world_ = &PhysicsWorld::current();
    // Room for the contacts most colliders ever have, so steps do not grow the list.
    pairSlots_.reserve(kUsualContactCount);
    // Set before rebuild(), which builds nothing for a collider that is not live.
    live_ = true;
    world_->addCollider(*this);
    rebuild();
}

void Collider2D::OnDisable() { leaveWorld(); }

// Reached from both OnDisable and the destructor; the live_ test makes the second call do nothing.
void Collider2D::leaveWorld() {
    if (!live_) return;
    live_ = false;
    releaseFixture();
    world_->dropContactsOf(*this);
    world_->removeCollider(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A fresh fixture rather than b2Fixture::SetSensor: Box2D would carry a touching contact
    // across the change, and a trigger turned solid must begin as a collision.
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    if (!acceptFinite(offset, "offset")) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& material) {
    const bool valid = std::isfinite(material.friction) && material.friction >= 0.0f &&
                       std::isfinite(material.bounciness) && material.bounciness >= 0.0f;
    if (!valid) {
        Log::error("collider on '" + gameObject().name() +
                   "': friction and bounciness must be finite and not negative; keeping the old material");
        return;
    }
    material_ = material;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    if (live_) rebuild();
}

bool Collider2D::acceptFinite(Vec2 value, const char* what) const {
    if (isFinite(value)) return true;
    Log::error("collider on '" + gameObject().name() + "': " + what + " must be finite; keeping the old value");
    return false;
}

bool Collider2D::acceptLength(float value, const char* what) const {
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::error("collider on '" + gameObject().name() + "': " + what +
               " must be finite and not negative; keeping the old value");
    return false;
}

// The answer comes from the fixture's body, so a collider without a fixture reports null even when
// its object has a Rigidbody2D.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return fixture_ ? PhysicsBody::of(*fixture_->GetBody()).rigidbody() : nullptr;
}

// A live collider whose shape is too small for a fixture still counts as simulated; with a
// fixture, the body's enabled state decides.
bool Collider2D::simulated() const { return live_ && (!fixture_ || fixture_->GetBody()->IsEnabled()); }

Collider2D::Placement Collider2D::placement() const {
    const Transform& t = transform();
    const Vec2 scale = t.lossyScale();
    const float radians = t.rotation() * kDegToRad;
    // Scale first, then turn, then move: offset (1, 0) at scale (2, 1) and 90 degrees puts the
    // centre at position + (0, 2).
    const Vec2 local = Vec2::scale(offset_, scale);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {t.position() + Vec2{c * local.x - s * local.y, s * local.x + c * local.y}, radians, scale};
}

bool Collider2D::scaleChanged() const { return transform().lossyScale() != builtScale_; }

bool Collider2D::onBody(const PhysicsBody& body) const { return fixture_ && fixture_->GetBody() == &body.body(); }

void Collider2D::rebuild() {
    releaseFixture();
    if (!live_) return;
    // Recorded before the shape is tried, so scaleChanged() compares against the last attempt even
    // if that left no fixture.
    builtScale_ = transform().lossyScale();
    ShapeBuffer shape;
    if (!isFinite(builtScale_) || !buildShape(builtScale_, shape)) return;  // retried when the scale changes
    PhysicsBody& body = resolveBody();
    b2FixtureDef def;
    def.shape = shape.shape;
    def.density = 1.0f;  // a Rigidbody2D rescales the densities to give its mass
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body.body().CreateFixture(&def);
    // The new fixture changes the body's total area, so the densities must be set again to keep
    // the mass.
    if (Rigidbody2D* rigidbody = body.rigidbody()) rigidbody->applyMass();
}

void Collider2D::releaseFixture() {
    // Cleared first, so no path out of here leaves fixture_ pointing at a destroyed fixture.
    b2Fixture* fixture = std::exchange(fixture_, nullptr);
    if (ownBody_) {
        ownBody_.reset();  // the fixture goes with the body
        return;
    }
    if (!fixture) return;
    // Fetched before DestroyFixture, after which the fixture can no longer be asked for its body.
    b2Body* body = fixture->GetBody();
    body->DestroyFixture(fixture);
    if (Rigidbody2D* rigidbody = PhysicsBody::of(*body).rigidbody()) rigidbody->applyMass();
}

// Falls back to an own static body both when the object has no Rigidbody2D and when that one
// yields no body.
PhysicsBody& Collider2D::resolveBody() {
    if (auto* rigidbody = getComponent<Rigidbody2D>())
        if (PhysicsBody* body = rigidbody->ensureBody()) return *body;
    ownBody_ = std::make_unique<PhysicsBody>(world_->box2d(), transform(), b2_staticBody, nullptr, true);
    return *ownBody_;
}

}  // namespace engine
