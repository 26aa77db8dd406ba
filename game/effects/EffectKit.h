#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Template;
class Transform;
class WorldText;
}  // namespace engine

namespace quenvale::effects {

/// Fades the sprite's alpha to `alpha`; the tween dies with the sprite.
engine::Tween fadeSprite(engine::SpriteRenderer& sprite, float alpha, float duration);

/// The world-space box around the drawn sprite (empty at its position when it has no picture).
engine::Bounds2D spriteWorldBox(const engine::SpriteRenderer& sprite);

/// The sprite's own size in its local units (zero without a picture).
engine::Vec2 spriteLocalSize(const engine::SpriteRenderer* sprite);

/// The point at `distance` in the direction `degrees` (counter-clockwise from +x).
engine::Vec2 polar(float distance, float degrees);

/// A uniformly drawn whole number with both ends possible.
int randomWhole(int minInclusive, int maxInclusive);

/// A fresh active clone of `part` under `parent`, or null when there is no template.
engine::GameObject* cloneActive(const engine::Template* part, engine::Transform& parent);

/// An active clone of `part` under `effect`: recycled with the effect when the effect is a
/// recycled one, else fresh. Null when there is no template.
engine::GameObject* clonePart(const engine::Template* part, engine::GameObject& effect);

/// Moves a clone's local position out to `to` while its sprite fades away: the way every puff and
/// streak of a burst or dust cloud leaves.
void flyOutAndFade(engine::GameObject& part, engine::Vec2 to, float duration);

/// Shows `text` on `main` and on the other world texts under its object: the outline copies drawn
/// behind it.
void showText(engine::WorldText& main, const std::string& text);

}  // namespace quenvale::effects
