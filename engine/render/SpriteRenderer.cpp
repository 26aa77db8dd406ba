/*
 * Turns a sprite into one textured world-space quad: worldCorners places its corners through the
 * object's transform, and draw pairs them with texture coordinates and the tint.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool SpriteRenderer::worldCorners(Vec2 (&out)[4]) const {
    // On false, `out` is left unwritten.
    if (!sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) return false;
    const Vec2 size = sprite->worldSize();
    // The pivot is a fraction of the size and lands on the local origin: pivot 0.5 with size 2
    // spans -1 to 1.
    const Vec2 min{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
    const Vec2 max = min + size;
    const Affine& m = transform().localToWorld();
    out[0] = m.apply({min.x, min.y});
    out[1] = m.apply({max.x, min.y});
    out[2] = m.apply({max.x, max.y});
    out[3] = m.apply({min.x, max.y});
    return true;
}

void SpriteRenderer::draw(RenderContext& context) {
    Vec2 corners[4];
    // worldCorners also vouches for the sprite and texture dereferenced below, so it must run
    // first.
    if (color.a <= 0.0f || !worldCorners(corners)) return;
    const Texture& tex = *sprite->texture;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const RectInt& r = sprite->rect;
    // The rect is measured from the texture's top; uv v is given bottom-up here.
    Vec2 uvMin{r.x / tw, 1.0f - (r.y + r.h) / th};
    // With a height of 64, a rect at y 0, h 16 gets v from 0.75 to 1.
    Vec2 uvMax{(r.x + r.w) / tw, 1.0f - r.y / th};
    // Flipping swaps only texture coordinates, so worldCorners gives the same quad either way.
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    context.drawQuadWorld(&tex, corners, uvMin, uvMax, color);
}

}  // namespace engine
