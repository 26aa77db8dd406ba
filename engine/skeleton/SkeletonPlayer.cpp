/*
 * Poses a skeleton from its animation state in a fixed order: time, then local values, then world
 * transforms.
 */
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {

// skeleton_ is declared first and gets the pointer by copy, so data is still set when state_ moves
// from it.
SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const SkeletonData> data) : skeleton_(data), state_(std::move(data)) {}

void SkeletonPlayer::advance(float deltaSeconds) {
    state_.update(deltaSeconds);
    state_.apply(skeleton_);
    skeleton_.updateWorldTransform();
}

void SkeletonPlayer::refreshPose() {
    if (state_.posePending()) state_.apply(skeleton_);
    skeleton_.updateWorldTransform();
}

}  // namespace engine
