/*
 * Hands a two-point line to the context, first taking both ends through the object's transform
 * unless they are in world space; the width is not scaled by it.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::draw(RenderContext& context) {
    if (color.a <= 0.0f || width <= 0.0f) return;
    const Vec2 a = useWorldSpace ? start : transform().transformPoint(start);
    const Vec2 b = useWorldSpace ? end : transform().transformPoint(end);
    context.drawLineWorld(a, b, width, color);
}

}  // namespace engine
