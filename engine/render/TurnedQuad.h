#pragma once
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

/// Where a turned quad is drawn: 4-byte pixels, rows `pitch` bytes apart, limited to `clip`,
/// each channel at its byte offset in the pixel (alpha -1 when the target has none).
struct PixelTarget {
    std::uint8_t* bytes = nullptr;
    int pitch = 0;
    RectInt clip;
    int red = 0, green = 1, blue = 2, alpha = 3;

    /// An RGBA image, all of it.
    static PixelTarget of(Image& image) {
        return {reinterpret_cast<std::uint8_t*>(image.data()), image.width() * 4, {0, 0, image.width(), image.height()}};
    }
};

/// Blends a parallelogram of `picture` over `target`, "source over", the picture tinted by `tint`
/// and sampled at the nearest texel of each pixel's centre (as the software triangle rasteriser
/// does, at a fraction of its cost). `corners` are bottom-left, bottom-right, top-right, top-left
/// in target pixels with their texture coordinates in `uv` (0..1, v down). With `content` (see
/// contentBounds) the clear margins of the picture are skipped. Returns false, drawing nothing,
/// when the corners do not form a parallelogram.
bool blendTurnedQuad(const PixelTarget& target, const Image& picture, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                     Rgba8 tint, const RectInt* content = nullptr);

/// The smallest rectangle of texels holding every texel that is not fully clear (empty if none).
RectInt contentBounds(const Image& picture);

}  // namespace engine
