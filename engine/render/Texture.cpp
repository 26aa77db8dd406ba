/*
 * Holds a picture's pixels, given at once or painted by the first call to image(), and makes
 * sprites that span a whole texture. Threads racing for unpainted pixels meet at one call_once;
 * once the ready flag is set, later calls go straight to the image.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

// The size is read from the member after the move, so image_ must stay declared before width_ and
// height_.
Texture::Texture(Image image, std::string name, bool smooth)
    : image_(std::move(image)),
      width_(image_.width()),
      height_(image_.height()),
      ready_(true),
      name_(std::move(name)),
      smooth_(smooth),
      id_(nextTextureId++) {}

Texture::Texture(int width, int height, Painter paint, std::string name, bool smooth)
    : width_(width), height_(height), paint_(std::move(paint)), ready_(!paint_), name_(std::move(name)),
      smooth_(smooth), id_(nextTextureId++) {
    if (!paint_) image_ = Image(width, height);
}

const Image& Texture::image() const {
    if (ready_.load(std::memory_order_acquire)) return image_;
    // If paint_ throws, the once flag stays unset and the next call paints again.
    std::call_once(painted_, [this] {
        Image painted = paint_();
        image_ = painted.width() == width_ && painted.height() == height_ ? std::move(painted) : Image(width_, height_);
        // Stored last, with release order, so a thread that loads true also sees the finished
        // image_.
        ready_.store(true, std::memory_order_release);
    });
    return image_;
}

bool Texture::painted() const { return ready_.load(std::memory_order_acquire); }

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
