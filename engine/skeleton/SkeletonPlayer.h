#pragma once
#include <memory>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

/// A skeleton and the animation state that poses it, as the skeleton components hold them.
class SkeletonPlayer {
public:
    /// Throws SkeletonError on null data.
    explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data);

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    const std::shared_ptr<const SkeletonData>& data() const { return skeleton_.sharedData(); }

    /// Advances the animations by `deltaSeconds`, poses the skeleton and derives world transforms.
    void advance(float deltaSeconds);
    /// Before drawing: poses animations set since the last advance (without advancing time) and
    /// derives world transforms, so bone changes made by game code this frame are drawn.
    void refreshPose();

private:
    Skeleton skeleton_;
    AnimationState state_;
};

}  // namespace engine
