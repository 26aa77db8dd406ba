/*
 * Runs the fixed step and answers ray casts. simulate() takes in transform changes, steps Box2D,
 * writes poses back and collects contact events; deliverContacts() then calls the hooks and closes
 * the step for interpolation. The pair table links the parts: the listener and the overlap pass
 * fill it, and the events are read from it. One flag, stepping_, guards both halves against being
 * entered again from a hook.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

/// Keeps the closest fixture on the wanted layers.
class ClosestHit : public b2RayCastCallback {
public:
    ClosestHit(int layerMask, bool hitTriggers) : layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    // Box2D reports fixtures in no set order. Returning -1 skips a fixture and lets the ray go on,
    // while returning the fraction cuts the ray there, so the last hit stored is the closest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D& collider = Collider2D::of(*fixture);
        if (fixture->IsSensor() && !hitTriggers_) return -1.0f;
        if (!Layers::contains(layerMask_, collider.gameObject().layer())) return -1.0f;
        hit_ = RaycastHit2D{toVec2(point), toVec2(normal), fraction, &collider};
        return fraction;  // only closer fixtures from now on
    }

    const std::optional<RaycastHit2D>& hit() const { return hit_; }

private:
    int layerMask_;
    bool hitTriggers_;
    std::optional<RaycastHit2D> hit_;  // distance holds the fraction until the cast is over
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : world_(toB2(kDefaultGravity)) {
    world_.SetContactListener(&listener_);
    world_.SetContactFilter(&filter_);
    world_.SetAllowSleeping(false);
    // These three phases do for the engine what step() does in a single call, and must keep the
    // same order.
    engine.onPhase(FramePhase::StepStart, [this] { interpolated_.beginStep(world_); });
    engine.onPhase(FramePhase::Physics, [this] { simulate(); });
    engine.onPhase(FramePhase::Contacts, [this] { deliverContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D holds plain pointers to both; once they are cleared, removing bodies and fixtures
    // reports nothing to the pair table.
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().service<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return toVec2(world_.GetGravity()); }

void PhysicsWorld::setGravity(Vec2 gravity) {
    // A NaN or infinite gravity would spread into the velocities of the dynamic bodies.
    if (!isFinite(gravity)) {
        Log::error("gravity must be finite; keeping the old gravity");
        return;
    }
    world_.SetGravity(toB2(gravity));
}

void PhysicsWorld::step() {
    // Checked here as well as in both halves, so that a refused step does not restart the
    // interpolation either.
    if (refuseInsideCallbacks()) return;
    interpolated_.beginStep(world_);
    simulate();
    deliverContacts();
}

bool PhysicsWorld::refuseInsideCallbacks() const {
    if (stepping_) Log::error("the physics world cannot step inside its own contact callbacks");
    return stepping_;
}

void PhysicsWorld::simulate() {
    if (refuseInsideCallbacks()) return;
    stepping_ = true;
    // Counted before the work, so deliverContacts() passes endStep the number of this same step.
    ++steps_;
    pullTransforms();
    world_.Step(Time::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    pushTransforms();
    // Flags from the previous step must go before the overlap pass, or a pair that parted would
    // still seem to overlap.
    pairs_.clearOverlaps();
    overlaps_.run(world_, ignoredLayers_);
    events_.collect(pairs_);
    stepping_ = false;
}

void PhysicsWorld::deliverContacts() {
    if (refuseInsideCallbacks()) return;
    stepping_ = true;
    events_.deliver();
    // Comes after the hooks, so the step is closed with the transforms as the hooks left them.
    interpolated_.endStep(world_, steps_);
    stepping_ = false;
}

void PhysicsWorld::showDrawnPoses(float alpha) { interpolated_.applyDrawnPoses(world_, steps_, alpha); }

void PhysicsWorld::showPhysicsPoses() { interpolated_.restorePhysicsPoses(); }

void PhysicsWorld::pullTransforms() {
    // Box2D shapes carry no scale of their own, so a new scale needs new fixtures before the step.
    for (Collider2D* collider : colliders_)
        if (collider->scaleChanged()) collider->rebuild();
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        if (body->IsEnabled()) PhysicsBody::of(*body).pullTransform();
}

void PhysicsWorld::pushTransforms() {
    // Static bodies follow their transforms and never write to them.
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() != b2_staticBody && body->IsEnabled()) PhysicsBody::of(*body).pushTransform();
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                                  bool hitTriggers) const {
    // NaN needs its own test, since it compares false with everything and would pass the check for
    // a negative distance.
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(distance) || distance < 0.0f) {
        Log::error("ray cast refused: origin and direction must be finite and the distance not negative");
        return std::nullopt;
    }
    const float length = direction.length();
    if (length == 0.0f || distance == 0.0f) return std::nullopt;  // a ray of no length meets nothing
    // An infinite reach would give an infinite end point, or NaN on an axis where the direction is
    // zero.
    const float reach = std::isinf(distance) ? kMaxRayDistance : distance;
    // Direction (3,4) has length 5, so a reach of 10 ends at origin + (6,8).
    const Vec2 end = origin + direction * (reach / length);
    ClosestHit closest(layerMask, hitTriggers);
    world_.RayCast(&closest, toB2(origin), toB2(end));
    std::optional<RaycastHit2D> hit = closest.hit();
    // Turns the fraction into world units: 0.25 of a reach of 10 is 2.5.
    if (hit) hit->distance *= reach;
    return hit;
}

void PhysicsWorld::addCollider(Collider2D& collider) {
    collider.registrySlot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
    const std::size_t slot = collider.registrySlot_;
    // A collider that was never added, or was already removed, may hold a slot that now belongs to
    // another.
    if (slot >= colliders_.size() || colliders_[slot] != &collider) return;
    // The last collider fills the gap: removing A from A, B, C leaves C, B, and C's slot becomes
    // 0.
    colliders_[slot] = colliders_.back();
    colliders_[slot]->registrySlot_ = slot;
    colliders_.pop_back();
}

void PhysicsWorld::dropContactsOf(Collider2D& collider) { pairs_.removeAllOf(collider); }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const auto bitA = 1u << static_cast<unsigned>(a);
    const auto bitB = 1u << static_cast<unsigned>(b);
    auto& rowA = ignoredLayers_[static_cast<std::size_t>(a)];
    auto& rowB = ignoredLayers_[static_cast<std::size_t>(b)];
    // Both rows are changed together so that layersCollide can read just one: ignoring 3 and 5
    // sets bit 5 in row 3 and bit 3 in row 5.
    rowA = ignore ? (rowA | bitB) : (rowA & ~bitB);
    rowB = ignore ? (rowB | bitA) : (rowB & ~bitA);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Layers outside the matrix cannot be ignored, and the early return also keeps the index and
    // the shift in range.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((ignoredLayers_[static_cast<std::size_t>(a)] >> static_cast<unsigned>(b)) & 1u) == 0;
}

}  // namespace engine
