#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

/// Physics steps at 50 Hz while frames are drawn at 60 Hz: drawn straight from the last step, a
/// moving body would stand still every sixth frame. While a frame is drawn, each moving body's
/// transform holds the pose between its last two steps instead; the physics poses come back as
/// soon as the frame is drawn, and Box2D never sees the drawn ones.
class InterpolatedPoses {
public:
    /// Around each fixed step; `step` numbers the step that just ended.
    void beginStep(b2World& world);
    void endStep(b2World& world, std::int64_t step);

    /// Puts every moving body where it is drawn, `alpha` (0..1) of the way through the step
    /// after step `lastStep`. Transforms only: colliders and bodies stay where physics left them.
    void applyDrawnPoses(b2World& world, std::int64_t lastStep, float alpha);
    /// Gives the transforms their physics poses back.
    void restorePhysicsPoses();

private:
    struct Saved {
        Transform* transform;
        Vec2 localPosition;
        float localRotation;
    };
    std::vector<Saved> saved_;  // kept between frames so drawing allocates nothing
};

}  // namespace engine
