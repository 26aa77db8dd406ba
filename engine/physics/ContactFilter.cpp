/*
 * Decides which fixture pairs Box2D may bring into contact. ShouldCollide joins Box2D's own
 * filter, the world's layer matrix and a check that the two colliders are not parts of one body.
 */
#include "engine/physics/ContactFilter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

/// The nearest ancestor's body, which a collider with no body on its own object moves with.
Rigidbody2D* bodyAbove(const Collider2D& collider) {
    // The nearest body wins: a collider under body B, itself under body A, belongs to B and may
    // still touch A.
    for (const Transform* t = collider.transform().parent(); t; t = t->parent())
        if (auto* body = t->gameObject().getComponent<Rigidbody2D>()) return body;
    return nullptr;
}

}  // namespace

bool partsOfOneBody(Collider2D& a, Collider2D& b) {
    Rigidbody2D* bodyA = a.attachedRigidbody();
    Rigidbody2D* bodyB = b.attachedRigidbody();
    // With a body on both sides or on neither there is no follower to match, so a body nested
    // under another still meets it.
    if ((bodyA == nullptr) == (bodyB == nullptr)) return false;
    return bodyA ? bodyAbove(b) == bodyA : bodyAbove(a) == bodyB;
}

bool layersCollide(const Collider2D& a, const Collider2D& b) {
    return PhysicsWorld::current().layersCollide(a.gameObject().layer(), b.gameObject().layer());
}

bool ContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D& a = Collider2D::of(*fixtureA);
    Collider2D& b = Collider2D::of(*fixtureB);
    return b2ContactFilter::ShouldCollide(fixtureA, fixtureB) && layersCollide(a, b) && !partsOfOneBody(a, b);
}

}  // namespace engine
