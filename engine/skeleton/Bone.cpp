/*
 * Combines a bone's local pose with its parent's transform into a skeleton-space matrix, and reads
 * angles, axis lengths and engine-world placement back from it.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bone::Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

float Bone::worldRotation() const { return std::atan2(world_.b, world_.a) * kRadToDeg; }

float Bone::worldScaleX() const { return std::sqrt(world_.a * world_.a + world_.b * world_.b); }

float Bone::worldScaleY() const { return std::sqrt(world_.c * world_.c + world_.d * world_.d); }

Vec2 Bone::engineWorldPosition(const Transform& skeletonObject) const {
    return skeletonObject.transformPoint({world_.tx, world_.ty});
}

float Bone::engineWorldRotation(const Transform& skeletonObject) const {
    // The axis is transformed before its angle is taken, because under uneven scale adding the two
    // rotations would give a different direction.
    const Vec2 axis = skeletonObject.localToWorld().applyVector({world_.a, world_.b});
    return std::atan2(axis.y, axis.x) * kRadToDeg;
}

void Bone::setToSetupPose() {
    const BoneSetup& s = data_->setup;
    x = s.x;
    y = s.y;
    rotation = s.rotation;
    scaleX = s.scaleX;
    scaleY = s.scaleY;
}

void Bone::updateWorldTransform() {
    const Affine local = Affine::trs({x, y}, rotation, {scaleX, scaleY});
    // Uses the parent's matrix as it stands, so parents must be updated before their children.
    world_ = parent_ ? parent_->world_ * local : local;
}

}  // namespace engine
