#include "engine/physics/TriggerOverlapPass.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter.h"

namespace engine {

void TriggerOverlapPass::run(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            probe_ = fixture;
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            world.QueryAABB(this, box);
        }
    }
    probe_ = nullptr;
}

bool TriggerOverlapPass::ReportFixture(b2Fixture* other) {
    const b2Body* probeBody = probe_->GetBody();
    const b2Body* otherBody = other->GetBody();
    if (otherBody == probeBody || otherBody->GetType() == b2_dynamicBody) return true;  // Box2D's own
    if (!probe_->IsSensor() && !other->IsSensor()) return true;
    Collider2D& probe = Collider2D::of(*probe_);
    Collider2D& found = Collider2D::of(*other);
    // Two kinematic fixtures find each other twice; keep one of the two.
    if (otherBody->GetType() == b2_kinematicBody && found.instanceId() < probe.instanceId()) return true;
    if (!layersCollide(probe, found)) return true;  // before the shape test: bullets meet bullets all the time
    if (!b2TestOverlap(probe_->GetShape(), 0, other->GetShape(), 0, probeBody->GetTransform(), otherBody->GetTransform()))
        return true;
    if (partsOfOneBody(probe, found)) return true;
    pairs_.obtain(probe, found).overlapping = true;
    return true;
}

}  // namespace engine
