#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// A picture the renderer can draw: the CPU image plus an identity the backends key their GPU
/// copies on. Immutable once made.
///
/// A texture may be made of its size and a way to paint it: the pixels are then painted the
/// first time anything asks for them (once, whichever thread asks first), so a run that never
/// draws never pays for them.
class Texture {
public:
    using Painter = std::function<Image()>;

    Texture(Image image, std::string name, bool smooth = true);
    /// `paint` must give a width x height image; anything else is replaced by a transparent one
    /// of that size. An exception from `paint` reaches the caller of image() and the next call
    /// paints again.
    Texture(int width, int height, Painter paint, std::string name, bool smooth = true);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Image& image() const;
    /// True once the pixels exist (at once for a texture made from an image).
    bool painted() const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// Bilinear filtering when drawn scaled (off for pixel-exact pictures).
    bool smooth() const { return smooth_; }
    std::uint64_t id() const { return id_; }

private:
    mutable Image image_;
    int width_, height_;
    Painter paint_;
    mutable std::once_flag painted_;
    mutable std::atomic<bool> ready_;
    std::string name_;
    bool smooth_;
    std::uint64_t id_;
};

struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectInt&) const = default;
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
