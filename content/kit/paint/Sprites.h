#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/kit/paint/Picture.h"
#include "engine/render/Texture.h"

namespace content::kit::paint {

using SpriteBuilder = std::function<std::shared_ptr<engine::Sprite>()>;
using Drawing = std::function<void(Picture&)>;

/// Puts `builder` behind the sprite path: the sprite is drawn when first loaded and cached
/// (engine::Resources<engine::Sprite>). Registering a path again replaces it.
void registerSprite(const std::string& path, SpriteBuilder builder);
/// The same for a drawing on a width x height canvas, turned into a sprite named after the path.
/// A bad size or options throw std::invalid_argument here rather than at first load.
void registerSprite(const std::string& path, int width, int height, SpriteOptions options, Drawing draw);
/// The sprite behind `path`, drawn on first use; null when nothing is registered there.
std::shared_ptr<engine::Sprite> sprite(const std::string& path);

}  // namespace content::kit::paint
