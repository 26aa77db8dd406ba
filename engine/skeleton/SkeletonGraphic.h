#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/CanvasDrawable.h"

namespace engine {

/// A skeleton drawn inside a UI canvas, advanced like SkeletonAnimation. Canvas units are
/// reference pixels, so skeleton units are scaled by `referenceScale` into the object's local
/// canvas space. Each slot's quad is coloured color × skeleton().color × slot × attachment, with
/// the canvas groups' alpha multiplied in.
class SkeletonGraphic : public Component, public CanvasDrawable {
public:
    /// Throws SkeletonError on null data.
    explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data);

    Color color = Color::white();
    /// Canvas units per skeleton unit (100 matches sprites of 100 pixels per unit).
    float referenceScale = 100.0f;

    Skeleton& skeleton() { return player_.skeleton(); }
    const Skeleton& skeleton() const { return player_.skeleton(); }
    AnimationState& state() { return player_.state(); }
    const AnimationState& state() const { return player_.state(); }
    const std::shared_ptr<const SkeletonData>& data() const { return player_.data(); }

    /// A bone's origin in the object's local canvas units.
    Vec2 boneLocalPosition(const Bone& bone) const { return Vec2{bone.worldX(), bone.worldY()} * referenceScale; }
    /// A bone's origin through the object's transform.
    Vec2 boneWorldPosition(const Bone& bone) const;

    void OnEnable() override;
    void OnDisable() override;
    void drawInCanvas(RenderContext& context, const Affine& toPixels, float alpha) override;

private:
    SkeletonPlayer player_;
};

}  // namespace engine
