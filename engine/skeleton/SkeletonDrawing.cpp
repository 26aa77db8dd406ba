/*
 * Walks the draw order and emits one quad per visible slot, carrying its corners from attachment
 * space through bone and skeleton space to the target. World transforms are used as they stand, so
 * they must be updated beforehand.
 */
#include "engine/skeleton/SkeletonDrawing.h"

#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void drawSkeleton(RenderContext& context, const Skeleton& skeleton, const Affine& skeletonToTarget, Color tint,
                  SkeletonDrawSpace space) {
    const Color skeletonTint = multiply(tint, skeleton.color);
    // Alpha is a product, so zero here would make every slot invisible and the walk can be
    // skipped.
    if (skeletonTint.a <= 0.0f) return;
    for (const Slot* slot : skeleton.drawOrder()) {
        const RegionAttachment* attachment = slot->attachment();
        if (!attachment) continue;
        // Alphas of 0.5, 0.5 and 1 give 0.25.
        const Color color = multiply(multiply(skeletonTint, slot->color), attachment->placement().color);
        if (color.a <= 0.0f) continue;
        Vec2 corners[4];
        // The right-hand transform applies first: bone to skeleton, then skeleton to target.
        attachment->corners(skeletonToTarget * slot->bone().worldTransform(), corners);
        if (space == SkeletonDrawSpace::World)
            context.drawQuadWorld(attachment->texture(), corners, attachment->uvMin(), attachment->uvMax(), color);
        else
            context.drawQuadPixels(attachment->texture(), corners, attachment->uvMin(), attachment->uvMax(), color);
    }
}

}  // namespace engine
