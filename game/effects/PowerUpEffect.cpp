/*
 * Fades a sprite to half alpha, holds it, fades it out and destroys the object, which meanwhile
 * drifts upwards from just above the given point.
 */
#include "game/effects/PowerUpEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/effects/EffectKit.h"

namespace quenvale {

void PowerUpEffect::StartEffect(engine::Vec2 position) {
    engine::GameObject* self = &gameObject();
    const auto destroySelf = [self] { engine::destroy(*self); };
    if (auto* flash = SpriteView.get()) {
        engine::tween::sequence()
            .append(effects::fadeSprite(*flash, 0.5f, 0.1f))
            .appendInterval(0.3f)
            .append(effects::fadeSprite(*flash, 0.0f, 0.1f))
            .appendCallback(destroySelf)
            .target(self);
    } else {
        // Without a sprite the object still lives as long as the sequence takes, 0.1 + 0.3 + 0.1
        // seconds, which is also the time of the rise.
        engine::tween::delayedCall(0.5f, destroySelf, self);
    }
    const engine::Vec2 start{position.x, position.y + 0.5f};
    transform().setPosition(start);
    engine::tween::moveY(transform(), start.y + 0.5f, 0.5f);
}

}  // namespace quenvale
