/*
 * Finds trigger overlaps between bodies that Box2D does not pair itself. run first collects the
 * layers in use on enabled non-dynamic bodies, then lets each kinematic fixture that could meet
 * one of them query the broadphase. Box2D calls ReportFixture for each candidate during the query,
 * with probe_ naming the fixture that asked, and the pairs that pass its tests are marked in
 * pairs_.
 */
#include "engine/physics/TriggerOverlapPass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter.h"

namespace engine {
namespace {

int layerOf(const b2Fixture& fixture) {
    return Collider2D::of(const_cast<b2Fixture&>(fixture)).gameObject().layer();
}

// Guards both the shift by a layer and the index into the matrix; neither is defined outside
// 0..31.
bool inMask(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

TriggerOverlapPass::Present TriggerOverlapPass::presentLayers(b2World& world) {
    Present present;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const int layer = layerOf(*fixture);
            if (!inMask(layer)) {
                present.outsideMask = true;
                continue;
            }
            const std::uint32_t bit = 1u << static_cast<unsigned>(layer);
            present.any |= bit;
            if (fixture->IsSensor()) present.triggers |= bit;
        }
    }
    return present;
}

// May say yes when nothing is near, but a no must be certain. For a solid probe on layer 3 with
// triggers on layer 5 alone, partners is 32; if layer 3 ignores layer 5, masking leaves 0 and the
// query is skipped.
bool TriggerOverlapPass::mayMeetAny(const b2Fixture& probe, const Present& present, const LayerMatrix& ignoredLayers) {
    const int layer = layerOf(probe);
    if (present.outsideMask || !inMask(layer)) return true;
    // A solid probe meets triggers only.
    const std::uint32_t partners = probe.IsSensor() ? present.any : present.triggers;
    return (partners & ~ignoredLayers[static_cast<std::size_t>(layer)]) != 0;
}

void TriggerOverlapPass::run(b2World& world, const LayerMatrix& ignoredLayers) {
    const Present present = presentLayers(world);
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (!mayMeetAny(*fixture, present, ignoredLayers)) continue;
            probe_ = fixture;
            b2AABB box;
            // Child index 0 is enough for circles and polygons, which have a single child.
            fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            world.QueryAABB(this, box);
        }
    }
    probe_ = nullptr;
}

// Every path returns true, because false would end the query and lose the remaining candidates.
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
