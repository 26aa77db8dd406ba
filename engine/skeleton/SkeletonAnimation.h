#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {

/// A skeleton drawn in the world at its object's placement (one skeleton unit = one world unit),
/// advanced by the frame's delta at the start of every frame while enabled. Each slot's quad is
/// coloured skeleton().color × slot colour × attachment colour.
class SkeletonAnimation : public Renderer {
public:
    /// Throws SkeletonError on null data.
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    Skeleton& skeleton() { return player_.skeleton(); }
    const Skeleton& skeleton() const { return player_.skeleton(); }
    AnimationState& state() { return player_.state(); }
    const AnimationState& state() const { return player_.state(); }
    const std::shared_ptr<const SkeletonData>& data() const { return player_.data(); }

    /// A bone's origin and x-axis direction in the engine's world.
    Vec2 boneWorldPosition(const Bone& bone) const { return bone.engineWorldPosition(transform()); }
    float boneWorldRotation(const Bone& bone) const { return bone.engineWorldRotation(transform()); }

    void OnEnable() override;
    void OnDisable() override;
    void draw(RenderContext& context) override;

private:
    SkeletonPlayer player_;
};

}  // namespace engine
