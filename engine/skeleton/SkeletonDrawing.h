#pragma once
#include "engine/core/Math.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class RenderContext;

/// Whether a skeleton is drawn in world units (through the camera) or in backend pixels.
enum class SkeletonDrawSpace { World, Pixels };

/// Draws every slot that shows an attachment, in draw order. `skeletonToTarget` maps skeleton
/// space to world units or to backend pixels; each quad is coloured tint × slot × attachment.
void drawSkeleton(RenderContext& context, const Skeleton& skeleton, const Affine& skeletonToTarget, Color tint,
                  SkeletonDrawSpace space);

}  // namespace engine
