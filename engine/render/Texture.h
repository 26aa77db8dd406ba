#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectInt&) const = default;
};

/// Whether the fully clear texels of a picture already carry the colour of their neighbours, so
/// that filtering a scaled picture blends its edges towards the shape's own colour, not black.
enum class TextureEdges { Raw, Bled };

/// A picture the renderer can draw: the CPU image plus an identity the backends key their GPU
/// copies on. Immutable once made.
///
/// A texture may be made of its size and a way to paint it: the pixels are then painted the
/// first time anything asks for them (once, whichever thread asks first), so a run that never
/// draws never pays for them. Such pixels may be let go once a GPU holds the picture and are
/// painted again (from the disk cache, as a rule) if anything asks for them later.
///
/// Making the pixels also works out what the renderers need to know of them (opaque or not,
/// where the clear margins are) and bleeds the edges of a smooth picture given Raw, so a
/// renderer that meets the picture in a frame only has to copy it.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    using Painter = std::function<Image()>;

    Texture(Image image, std::string name, bool smooth = true, TextureEdges edges = TextureEdges::Raw);
    /// `paint` must give a width x height image; anything else is replaced by a transparent one
    /// of that size. An exception from `paint` reaches the caller of image() and the next call
    /// paints again.
    Texture(int width, int height, Painter paint, std::string name, bool smooth = true,
            TextureEdges edges = TextureEdges::Raw);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The pixels, painted first if they are not there. The reference holds until releasePixels().
    const Image& image() const;
    /// True while the pixels exist (at once for a texture made from an image).
    bool painted() const;
    /// Every texel fully covered (paints first if the pixels were never made).
    bool opaque() const;
    /// The smallest rectangle holding every texel that is not fully clear (paints first likewise).
    RectInt content() const;
    /// Lets the pixels of a painted texture go; the next image() paints them again. For the one
    /// thread that draws, once nothing else reads them. False, keeping them, for a texture made
    /// from an image (there is nothing to paint it again from) or one not painted.
    bool releasePixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// Bilinear filtering when drawn scaled (off for pixel-exact pictures).
    bool smooth() const { return smooth_; }
    std::uint64_t id() const { return id_; }

private:
    void prepare(Image& pixels) const;

    mutable Image image_;
    int width_, height_;
    Painter paint_;
    mutable std::mutex painting_;
    mutable std::atomic<bool> ready_;
    mutable bool known_ = false;  // opaque_ and content_ hold; set with the first pixels, kept after a release
    mutable bool opaque_ = false;
    mutable RectInt content_;
    std::string name_;
    bool smooth_;
    TextureEdges edges_;
    std::uint64_t id_;
};

/// Borders (in texture pixels) that stay unscaled when a sprite is drawn sliced (nine patches).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// A region of a texture with a pivot, drawn by sprite renderers and UI images.
struct Sprite {
    std::shared_ptr<const Texture> texture;
    RectInt rect;           // in texture pixels, y down from the texture's top
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, from its bottom-left corner
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;
    std::string name;

    /// The sprite's size in world units at scale 1.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = 100.0f,
                                               Vec2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
