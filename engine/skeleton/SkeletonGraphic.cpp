/*
 * Plays a skeleton inside a canvas: the skeleton system advances it while the component is
 * enabled, and drawing scales it from skeleton units to canvas units and then to backend pixels.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(std::shared_ptr<const SkeletonData> data) : player_(std::move(data)) {}

// Uses the bone's world values as last derived, so a bone changed since then still reports its old
// place.
Vec2 SkeletonGraphic::boneWorldPosition(const Bone& bone) const {
    return transform().transformPoint(boneLocalPosition(bone));
}

void SkeletonGraphic::OnEnable() { Engine::current().service<SkeletonSystem>().add(player_, *this); }

void SkeletonGraphic::OnDisable() {
    if (auto* system = Engine::current().findService<SkeletonSystem>()) system->remove(player_);
}

void SkeletonGraphic::drawInCanvas(RenderContext& context, const Affine& toPixels, float alpha) {
    player_.refreshPose();
    // The scale is on the right so that it applies first: with referenceScale 100, point (1, 2)
    // becomes (100, 200) before toPixels.
    const Affine skeletonToPixels = toPixels * Affine::trs({0, 0}, 0.0f, {referenceScale, referenceScale});
    // The skeleton's own colour is left out because drawSkeleton multiplies it in.
    const Color tint{color.r, color.g, color.b, color.a * alpha};
    drawSkeleton(context, player_.skeleton(), skeletonToPixels, tint, SkeletonDrawSpace::Pixels);
}

}  // namespace engine
