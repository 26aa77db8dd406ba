#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/TurnedQuad.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};

bool allOpaque(const Image& image) {
    const Image::Pixel* p = image.data();
    const std::size_t n = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    return std::all_of(p, p + n, [](const Image::Pixel& px) { return px.a == 255; });
}

/// Fully clear texels take the mean colour of their coloured neighbours, two texels deep.
void bleedEdges(Image& image) {
    const int w = image.width(), h = image.height();
    for (int pass = 0; pass < 2; ++pass) {
        Image next = image;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (image.at(x, y).a != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Image::Pixel p = image.get(x + dx, y + dy);
                        if (p.a == 0 && !(p.r | p.g | p.b)) continue;
                        r += p.r, g += p.g, b += p.b, ++n;
                    }
                if (n) next.at(x, y) = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                        static_cast<std::uint8_t>(b / n), 0};
            }
        image = std::move(next);
    }
}

}  // namespace

Texture::Texture(Image image, std::string name, bool smooth, TextureEdges edges)
    : image_(std::move(image)),
      width_(image_.width()),
      height_(image_.height()),
      ready_(true),
      name_(std::move(name)),
      smooth_(smooth),
      edges_(edges),
      id_(nextTextureId++) {
    prepare(image_);
}

Texture::Texture(int width, int height, Painter paint, std::string name, bool smooth, TextureEdges edges)
    : width_(width), height_(height), paint_(std::move(paint)), ready_(!paint_), name_(std::move(name)),
      smooth_(smooth), edges_(edges), id_(nextTextureId++) {
    if (!paint_) {
        image_ = Image(width, height);
        prepare(image_);
    }
}

void Texture::prepare(Image& pixels) const {
    if (!known_) {
        opaque_ = allOpaque(pixels);
        content_ = contentBounds(pixels);
        known_ = true;
    }
    if (smooth_ && edges_ == TextureEdges::Raw && !opaque_) bleedEdges(pixels);
}

const Image& Texture::image() const {
    if (ready_.load(std::memory_order_acquire)) return image_;
    std::lock_guard lock(painting_);
    if (ready_.load(std::memory_order_relaxed)) return image_;
    Image painted = paint_();
    image_ = painted.width() == width_ && painted.height() == height_ ? std::move(painted) : Image(width_, height_);
    prepare(image_);
    ready_.store(true, std::memory_order_release);
    return image_;
}

bool Texture::painted() const { return ready_.load(std::memory_order_acquire); }

bool Texture::opaque() const {
    if (!painted()) image();
    std::lock_guard lock(painting_);
    return opaque_;
}

RectInt Texture::content() const {
    if (!painted()) image();
    std::lock_guard lock(painting_);
    return content_;
}

bool Texture::releasePixels() const {
    if (!paint_) return false;
    std::lock_guard lock(painting_);
    if (!ready_.load(std::memory_order_relaxed)) return false;
    ready_.store(false, std::memory_order_release);
    image_ = Image();
    return true;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    sprite->name = texture ? texture->name() : std::string{};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

}  // namespace engine
