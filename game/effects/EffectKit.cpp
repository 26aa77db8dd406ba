/*
 * Helpers shared by the effects: alpha fades, sprite measurements, polar offsets, template clones
 * and outlined text. Tweens made here capture raw pointers, and fadeSprite names the sprite as its
 * tween's target, so the tween can be ended through that sprite. clonePart looks for a
 * PooledEffect on the effect to choose between a recycled and a fresh part, which lets the same
 * effect code run either way.
 */
#include "game/effects/EffectKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/effects/EffectPool.h"

namespace quenvale::effects {

engine::Tween fadeSprite(engine::SpriteRenderer& sprite, float alpha, float duration) {
    engine::SpriteRenderer* target = &sprite;
    return engine::tween::to([target] { return target->color.a; }, [target](float a) { target->color.a = a; },
                             alpha, duration, target);
}

engine::Bounds2D spriteWorldBox(const engine::SpriteRenderer& sprite) {
    engine::Vec2 corners[4];
    if (!sprite.worldCorners(corners)) return {sprite.transform().position(), {}};
    engine::Vec2 low = corners[0], high = corners[0];
    for (const engine::Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    // Bounds2D is filled with a centre and half extents: corners spanning x from 1 to 5 give
    // centre 3 and half extent 2.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

engine::Vec2 spriteLocalSize(const engine::SpriteRenderer* sprite) {
    return sprite && sprite->sprite ? sprite->sprite->worldSize() : engine::Vec2{};
}

engine::Vec2 polar(float distance, float degrees) {
    const float radians = degrees * engine::kDegToRad;
    return {distance * std::cos(radians), distance * std::sin(radians)};
}

// The whole-number range leaves out its upper end, hence the + 1: (0, 359) can draw 359 but not
// 360. maxInclusive must stay below the largest int.
int randomWhole(int minInclusive, int maxInclusive) { return engine::Random::range(minInclusive, maxInclusive + 1); }

engine::GameObject* cloneActive(const engine::Template* part, engine::Transform& parent) {
    if (!part) return nullptr;
    engine::GameObject& made = part->instantiate(&parent);
    made.setActive(true);
    return &made;
}

engine::GameObject* clonePart(const engine::Template* part, engine::GameObject& effect) {
    if (!part) return nullptr;
    // The part comes from the pool that made the effect, so both go back to the same pool when the
    // effect is released.
    if (auto* member = effect.getComponent<PooledEffect>()) return &member->pool.Take(*part, effect.transform());
    return cloneActive(part, effect.transform());
}

void flyOutAndFade(engine::GameObject& part, engine::Vec2 to, float duration) {
    engine::tween::localMove(part.transform(), to, duration).ease(engine::Ease::OutQuad);
    if (auto* sprite = part.getComponentInChildren<engine::SpriteRenderer>(true))
        fadeSprite(*sprite, 0.0f, duration).ease(engine::Ease::InQuad);
}

void showText(engine::WorldText& main, const std::string& text) {
    main.text = text;
    // The search also finds main itself, which already has its text.
    for (engine::WorldText* copy : main.gameObject().getComponentsInChildren<engine::WorldText>(true))
        if (copy != &main) copy->text = text;
}

}  // namespace quenvale::effects
