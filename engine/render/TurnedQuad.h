#pragma once
#include <cstdint>
#include <vector>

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
    /// The byte a blend writes the coverage to: the alpha, or the byte no channel uses.
    int coverageByte() const { return alpha >= 0 ? alpha : 6 - red - green - blue; }
    bool sameLayout(const PixelTarget& o) const {
        return red == o.red && green == o.green && blue == o.blue && coverageByte() == o.coverageByte();
    }
};

/// A picture tinted by one colour and premultiplied by its own alpha, each texel packed in a
/// target's byte order with its coverage in the target's coverage byte. Blending it needs no
/// per-channel work: a covered texel is a plain store, any other one a scale of four bytes at once.
///
/// The texels are kept in tiles of 4 x 4, one cache line each: a turned walk steps across texel
/// rows at every pixel, and would otherwise wait on memory for nearly every texel.
struct TintedPicture {
    struct alignas(64) Tile {
        std::uint32_t texels[16];
    };
    int width = 0, height = 0;
    int tilesAcross = 0;
    std::vector<Tile> tiles;
    PixelTarget layout;  // only the byte offsets are used

    /// `picture` times the colour of `tint` (its alpha is applied when drawn), laid out for `layout`.
    static TintedPicture of(const Image& picture, Rgba8 tint, const PixelTarget& layout);
    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t at(int x, int y) const {
        return tiles[static_cast<std::size_t>((y >> 2) * tilesAcross + (x >> 2))].texels[(y & 3) << 2 | (x & 3)];
    }
    std::size_t byteSize() const { return tiles.size() * sizeof(Tile); }
};

/// Blends a parallelogram of `picture` over `target`, "source over", faded by `alpha` and sampled
/// at the nearest texel of each pixel's centre (as the software triangle rasteriser does, at a
/// fraction of its cost). `corners` are bottom-left, bottom-right, top-right, top-left in target
/// pixels with their texture coordinates in `uv` (0..1, v down). With `content` (see
/// contentBounds) the clear margins of the picture are skipped. Returns false, drawing nothing,
/// when the corners do not form a parallelogram or the picture is laid out for another target.
bool blendTurnedQuad(const PixelTarget& target, const TintedPicture& picture, const Vec2 (&corners)[4],
                     const Vec2 (&uv)[4], std::uint8_t alpha, const RectInt* content = nullptr);

/// The same for a picture tinted by `tint` on the spot (for one-off draws: a renderer keeps the
/// tinted pictures it draws again).
bool blendTurnedQuad(const PixelTarget& target, const Image& picture, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                     Rgba8 tint, const RectInt* content = nullptr);

/// The smallest rectangle of texels holding every texel that is not fully clear (empty if none).
RectInt contentBounds(const Image& picture);

}  // namespace engine
