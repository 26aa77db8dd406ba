#include "content/kit/paint/Sprites.h"

#include <cstring>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/AssetWork.h"
#include "engine/resources/Resources.h"

namespace content::kit::paint {
namespace {

std::string cacheKey(const std::string& path, int width, int height) {
    return "art/" + path + "@" + std::to_string(width) + "x" + std::to_string(height);
}

std::optional<engine::Image> cachedPicture(const std::string& key, int width, int height) {
    std::optional<std::string> bytes = engine::AssetCache::read(key);
    engine::Image picture(width, height);
    if (!bytes || bytes->size() != picture.byteSize()) return std::nullopt;
    std::memcpy(picture.data(), bytes->data(), bytes->size());
    return picture;
}

/// The finished picture of a drawing: from the disk cache when a run of this content made it
/// before, else drawn now and kept there. A drawing that throws is logged and shows nothing.
engine::Image paint(const std::string& path, int width, int height, bool smooth, const Drawing& draw) {
    const std::string key = cacheKey(path, width, height);
    if (std::optional<engine::Image> cached = cachedPicture(key, width, height)) return std::move(*cached);
    try {
        Picture canvas(width, height);
        draw(canvas);
        engine::Image picture = canvas.texture(path, smooth)->image();
        engine::AssetCache::write(key, {reinterpret_cast<const char*>(picture.data()), picture.byteSize()});
        return picture;
    } catch (const engine::AssetWorkStopped&) {
        throw;  // quitting: the picture stays unpainted
    } catch (const std::exception& e) {
        engine::Log::error("[Sprites] --> paint(): cannot draw '" + path + "': " + e.what());
    }
    return engine::Image(width, height);
}

}  // namespace

void registerSprite(const std::string& path, SpriteBuilder builder) {
    engine::Resources<engine::Sprite>::add(path, std::move(builder));
}

void registerSprite(const std::string& path, int width, int height, SpriteOptions options, Drawing draw) {
    Picture::checkSize(width, height);  // mistakes show where the sprite is declared, not where used
    options.check(width, height);
    // The sprite's size is known at once; its pixels are painted when first drawn (or warmed up
    // while the game loads), so runs that draw nothing never paint.
    registerSprite(path, [path, width, height, options = std::move(options), draw = std::move(draw)] {
        auto texture = std::make_shared<engine::Texture>(
            width, height, [path, width, height, smooth = options.smooth, draw] { return paint(path, width, height, smooth, draw); },
            path, options.smooth);
        auto result = engine::Sprite::fromTexture(std::move(texture), options.pixelsPerUnit, options.pivot);
        result->border = options.border;
        result->name = path;
        return result;
    });
}

std::shared_ptr<engine::Sprite> sprite(const std::string& path) { return engine::Resources<engine::Sprite>::load(path); }

}  // namespace content::kit::paint
