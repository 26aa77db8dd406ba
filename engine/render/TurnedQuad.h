#pragma once
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

/// Where a turned quad is drawn: RGBA pixels (straight alpha), rows `pitch` pixels apart,
/// limited to `clip`.
struct PixelTarget {
    Image::Pixel* pixels = nullptr;
    int pitch = 0;
    RectInt clip;
};

/// Blends a parallelogram of `picture` over `target`, "source over", the picture tinted by `tint`
/// and sampled at the nearest texel of each pixel's centre (as the software triangle rasteriser
/// does, at a fraction of its cost). `corners` are bottom-left, bottom-right, top-right, top-left
/// in target pixels with their texture coordinates in `uv` (0..1, v down). Returns false, drawing
/// nothing, when the corners do not form a parallelogram.
bool blendTurnedQuad(const PixelTarget& target, const Image& picture, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                     Rgba8 tint);

}  // namespace engine
