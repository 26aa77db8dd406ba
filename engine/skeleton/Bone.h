#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/skeleton/BoneData.h"

namespace engine {

class Transform;

/// A bone of a skeleton instance. The local values are the current pose (animations and game
/// code write them); the world values, relative to the skeleton's object, are derived by
/// Skeleton::updateWorldTransform.
class Bone {
public:
    Bone(const BoneData& data, Bone* parent);

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return data_->index; }
    Bone* parent() const { return parent_; }

    /// Bone space to skeleton space (the skeleton's object's local space).
    const Affine& worldTransform() const { return world_; }
    float worldX() const { return world_.tx; }
    float worldY() const { return world_.ty; }
    /// Direction of the bone's x axis in skeleton space, degrees.
    float worldRotation() const;
    /// Lengths of the bone's axes in skeleton space.
    float worldScaleX() const;
    float worldScaleY() const;
    Vec2 localToSkeleton(Vec2 local) const { return world_.apply(local); }

    /// The bone's origin in the engine's world, given the transform of the skeleton's object.
    Vec2 engineWorldPosition(const Transform& skeletonObject) const;
    /// The direction of the bone's x axis in the engine's world, degrees.
    float engineWorldRotation(const Transform& skeletonObject) const;

    void setToSetupPose();
    /// Recomputes the world transform from the local values and the parent's world transform.
    void updateWorldTransform();

private:
    const BoneData* data_;
    Bone* parent_;
    Affine world_{};
};

}  // namespace engine
