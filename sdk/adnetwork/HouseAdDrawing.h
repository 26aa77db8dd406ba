#pragma once
#include "engine/core/Math.h"

namespace engine {
class RenderContext;
class Texture;
struct Sprite;
}  // namespace engine

namespace sdk::adnetwork::drawing {

// Drawing helpers of the house ad, in game pixels with y down.

void fillRect(engine::RenderContext& context, engine::Vec2 topLeft, engine::Vec2 size, engine::Color color);
/// A bar `length` long and `thickness` thick through `centre`, turned by `degrees`.
void fillBar(engine::RenderContext& context, engine::Vec2 centre, float length, float thickness, float degrees,
             engine::Color color);
/// A whole texture with its centre at `centre`, `size` pixels large.
void texture(engine::RenderContext& context, const engine::Texture& texture, engine::Vec2 centre, engine::Vec2 size,
             engine::Color color = engine::Color::white());

struct SpritePlacement {
    engine::Vec2 pivot;           // where the sprite's pivot goes
    engine::Vec2 size;            // drawn size in pixels
    float degrees = 0.0f;         // turned clockwise on screen
    bool mirrored = false;
    engine::Color color = engine::Color::white();
};
void sprite(engine::RenderContext& context, const engine::Sprite& sprite, const SpritePlacement& placement);
/// A sprite drawn to cover the rectangle at `topLeft` of `size`, keeping its shape and centre.
void cover(engine::RenderContext& context, const engine::Sprite& sprite, engine::Vec2 topLeft, engine::Vec2 size,
           engine::Color color = engine::Color::white());
/// A horizontal band from a sprite whose ends are rounded caps as wide as half its height: the
/// caps keep their shape and the middle stretches, so any length from one cap to the other works.
void band(engine::RenderContext& context, const engine::Sprite& sprite, engine::Vec2 topLeft, engine::Vec2 size,
          engine::Color color = engine::Color::white());

// Easing on 0..1.
float outQuad(float t);
float inQuad(float t);
float inOutSine(float t);
/// Overshoots a little and settles: the pop of a button appearing.
float outBack(float t);

}  // namespace sdk::adnetwork::drawing
