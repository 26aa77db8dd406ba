/*
 * Shows a number that rises from near a given point for about half a second, then destroys its
 * object.
 */
#include "game/effects/TextBlood.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/effects/EffectKit.h"

namespace quenvale {

void TextBlood::StartEffect(std::int32_t value, engine::Vec2 position, float scale) {
    using engine::Random;
    if (auto* text = WorldText.get()) effects::showText(*text, std::to_string(value));
    const float duration = Random::range(0.4f, 0.6f);
    transform().setPosition({position.x + Random::range(-0.2f, 0.2f), position.y});
    engine::GameObject* self = &gameObject();
    engine::tween::moveY(transform(), position.y + 1.8f, duration).onComplete([self] { engine::destroy(*self); });
    // Multiplies the scale the object already has: 0.8 with a factor of 1.5 becomes 1.2, and a
    // second call would compound it.
    transform().setLocalScale(transform().localScale() * scale);
}

}  // namespace quenvale
