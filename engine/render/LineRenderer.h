#pragma once
#include "engine/render/Renderer.h"

namespace engine {

/// A straight two-point line, in world space or in its object's own space.
class LineRenderer : public Renderer {
public:
    Vec2 start;
    Vec2 end;
    float width = 0.05f;
    Color color = Color::white();
    bool useWorldSpace = true;

    void draw(RenderContext& context) override;
};

}  // namespace engine
