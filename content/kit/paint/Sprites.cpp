#include "content/kit/paint/Sprites.h"

#include "engine/resources/Resources.h"

namespace content::kit::paint {

void registerSprite(const std::string& path, SpriteBuilder builder) {
    engine::Resources<engine::Sprite>::add(path, std::move(builder));
}

void registerSprite(const std::string& path, int width, int height, SpriteOptions options, Drawing draw) {
    Picture::checkSize(width, height);  // mistakes show where the sprite is declared, not where used
    options.check(width, height);
    registerSprite(path, [path, width, height, options = std::move(options), draw = std::move(draw)] {
        Picture canvas(width, height);
        draw(canvas);
        return canvas.sprite(path, options);
    });
}

std::shared_ptr<engine::Sprite> sprite(const std::string& path) { return engine::Resources<engine::Sprite>::load(path); }

}  // namespace content::kit::paint
