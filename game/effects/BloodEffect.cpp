/*
 * Lets one drop fall from a hit ball or boss. Both StartEffect overloads reduce their target to a
 * centre, a box and a colour, and Fall does the rest with random size, landing point and duration.
 * When the tween ends, the drop hands itself to EffectPool, so a start has to set everything a
 * reused drop might still carry.
 */
#include "game/effects/BloodEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/boss/BossHit.h"
#include "game/effects/EffectKit.h"
#include "game/effects/EffectPool.h"
#include "game/field/Ball.h"

namespace quenvale {

void BloodEffect::StartEffect(const Ball& ball) {
    const engine::SpriteRenderer* ballSprite = ball.SpriteView.get();
    const engine::Vec2 ballBox = ballSprite ? effects::spriteWorldBox(*ballSprite).size() : engine::Vec2{};
    const engine::SpriteRenderer* drop = SpriteView.get();
    // The drop takes the ball's colour; without a ball sprite it keeps its own, or white if it has
    // no sprite either.
    Fall(ball.transform().position(), ballBox, ballSprite ? ballSprite->color : (drop ? drop->color : engine::Color::white()));
}

void BloodEffect::StartEffect(const BossHit& bossHit) {
    const auto* shape = bossHit.CircleShape.get();
    const engine::Vec2 box = shape ? shape->bounds().size() : engine::Vec2{};
    Fall(bossHit.transform().position(), box, bossHit.BloodColor);
}

void BloodEffect::Fall(engine::Vec2 at, engine::Vec2 box, engine::Color colour) {
    using engine::Random;
    engine::SpriteRenderer* drop = SpriteView.get();
    const float dropHeight = effects::spriteLocalSize(drop).y;

    transform().setPosition({at.x, at.y - 0.25f * box.y});
    if (drop) drop->color = colour;
    const float size = Random::range(0.05f, 0.3f);
    transform().setLocalScale({size, size});

    // The drop falls to a point worked out in world units, taken into the parent's frame.
    const engine::Vec2 landing{at.x + Random::range(-0.5f * box.x, 0.5f * box.x),
                               at.y - 0.5f * box.y - Random::range(0.5f * dropHeight, dropHeight)};
    const engine::Transform* parent = transform().parent();
    const engine::Vec2 local = parent ? parent->inverseTransformPoint(landing) : landing;
    engine::GameObject* self = &gameObject();
    engine::tween::localMove(transform(), local, Random::range(0.2f, 0.3f))
        .ease(engine::Ease::OutQuad)
        .onComplete([self] { EffectPool::Release(*self); });
}

}  // namespace quenvale
