/*
 * Forwards static calls to the physics world of the current engine. Nothing is stored here, so
 * gravity and ignored layers belong to that world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                               bool hitTriggers) {
    return PhysicsWorld::current().raycast(origin, direction, distance, layerMask, hitTriggers);
}

Vec2 Physics2D::gravity() { return PhysicsWorld::current().gravity(); }

void Physics2D::setGravity(Vec2 gravity) { PhysicsWorld::current().setGravity(gravity); }

void Physics2D::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::current().ignoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::getIgnoreLayerCollision(int layerA, int layerB) {
    // Layers outside 0..31 count as colliding in the world, so this returns false for them.
    return !PhysicsWorld::current().layersCollide(layerA, layerB);
}

}  // namespace engine
