#pragma once
#include <box2d/box2d.h>

#include "engine/physics/ContactPairs.h"

namespace engine {

/// Box2D makes no contact unless a dynamic body takes part. This pass finds the trigger
/// overlaps it leaves out (kinematic against kinematic or static), starting from each
/// kinematic fixture and asking the broadphase for candidates; static against static is left out.
class TriggerOverlapPass : public b2QueryCallback {
public:
    explicit TriggerOverlapPass(ContactPairs& pairs) : pairs_(pairs) {}

    /// Marks the pairs overlapping now; call after ContactPairs::clearOverlaps.
    void run(b2World& world);

    bool ReportFixture(b2Fixture* fixture) override;

private:
    ContactPairs& pairs_;
    b2Fixture* probe_ = nullptr;
};

}  // namespace engine
