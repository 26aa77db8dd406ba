#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, std::string name, bool smooth)
    : image_(std::move(image)), name_(std::move(name)), smooth_(smooth), id_(nextTextureId++) {}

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
