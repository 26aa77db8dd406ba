#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

/// Draws a sprite at its object's placement, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void draw(RenderContext& context) override;
    /// World corners of the drawn quad: bottom-left, bottom-right, top-right, top-left.
    bool worldCorners(Vec2 (&out)[4]) const;
};

}  // namespace engine
