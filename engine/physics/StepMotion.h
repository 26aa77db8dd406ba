#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;

/// Where a moving body's transform stood (in its parent's space) when its last fixed step began
/// and when it ended, so that frames drawn between steps show it part of the way.
class StepMotion {
public:
    struct Pose {
        Vec2 position;
        float rotation = 0.0f;
    };

    /// The body was just put in place (created, enabled): its next step is drawn from where it ends.
    void restart() { restart_ = true; }
    /// Before the step's FixedUpdate: moves made outside the step end here.
    void beginStep(const Transform& transform);
    /// After the step's physics and contact callbacks; `step` numbers the step.
    void endStep(const Transform& transform, std::int64_t step);

    /// The local pose to draw `alpha` (0..1) of the way through the step after step `lastStep`:
    /// one step behind, between where the last step began and ended. A value that code changed
    /// since that step (a teleport, a tween) is drawn as it is now. False when the body took no
    /// part in that step.
    bool drawnPose(const Transform& transform, std::int64_t lastStep, float alpha, Pose& out) const;

private:
    Pose start_;
    Pose end_;
    std::int64_t endedStep_ = -1;
    bool restart_ = true;
};

}  // namespace engine
