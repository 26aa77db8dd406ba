/*
 * Records the transforms of moving bodies around each physics step, then swaps in-between poses
 * into them for drawing and swaps the physics poses back. beginStep and endStep feed each body's
 * StepMotion, which applyDrawnPoses asks for the pose to show. The restore must come before the
 * next step, or PhysicsBody::pullTransform would take a drawn pose for a move by code and teleport
 * the body.
 */
#include "engine/physics/InterpolatedPoses.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

/// Bodies that can move: those of a Rigidbody2D that is not static.
PhysicsBody* movingBody(b2Body& body) {
    PhysicsBody& owner = PhysicsBody::of(body);
    // A collider's own static body has no rigidbody, so it is left out, as are disabled bodies.
    return owner.rigidbody() && body.GetType() != b2_staticBody && body.IsEnabled() ? &owner : nullptr;
}

}  // namespace

void InterpolatedPoses::beginStep(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (PhysicsBody* moving = movingBody(*body)) moving->motion().beginStep(moving->transform());
}

void InterpolatedPoses::endStep(b2World& world, std::int64_t step) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (PhysicsBody* moving = movingBody(*body)) moving->motion().endStep(moving->transform(), step);
}

void InterpolatedPoses::applyDrawnPoses(b2World& world, std::int64_t lastStep, float alpha) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        PhysicsBody* moving = movingBody(*body);
        if (!moving) continue;
        Transform& transform = moving->transform();
        StepMotion::Pose drawn;
        if (!moving->motion().drawnPose(transform, lastStep, alpha, drawn)) continue;
        const Vec2 position = transform.localPosition();
        const float rotation = transform.localRotation();
        if (drawn.position == position && drawn.rotation == rotation) continue;
        // Saves the pose before it is overwritten. A second call without a restore in between
        // would save drawn poses as physics ones.
        saved_.push_back({&transform, position, rotation});
        transform.setLocalPosition(drawn.position);
        transform.setLocalRotation(drawn.rotation);
    }
}

void InterpolatedPoses::restorePhysicsPoses() {
    for (const Saved& s : saved_) {
        // Writing back the same local values avoids the rounding of a trip through the parent's
        // inverse.
        s.transform->setLocalPosition(s.localPosition);
        s.transform->setLocalRotation(s.localRotation);
    }
    saved_.clear();
}

}  // namespace engine
