/*
 * Raises a cloud of puffs at the foot of a ball and releases it after a fixed life. StartEffect
 * sizes and places the cloud before it makes the puffs, and each puff then flies outward and fades
 * by itself.
 */
#include "game/effects/DustEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/effects/EffectKit.h"
#include "game/effects/EffectPool.h"
#include "game/field/Ball.h"

namespace quenvale {

namespace {
constexpr float kCloudLife = 0.6f;
}

void DustEffect::StartEffect(const Ball& ball) {
    using engine::Random;
    // The cloud is a little larger than the ball but never below 0.4: a ball scale of 0.5 gives
    // 0.6, while 0.2 would give 0.24 and is raised to 0.4.
    const float scale = std::max(1.2f * ball.transform().localScale().x, 0.4f);
    transform().setLocalScale({scale, scale});
    const engine::CircleCollider2D* circle = ball.CircleShape.get();
    const engine::Vec2 ballBox = circle ? circle->bounds().size() : engine::Vec2{};
    const engine::Vec2 at = ball.transform().position();
    transform().setPosition({at.x, at.y - 0.5f * ballBox.y});

    // A fresh draw before every puff: the cloud stops at the first draw it has reached.
    for (int made = 0; made < effects::randomWhole(5, 9); ++made) MakePuff(ballBox.x);

    engine::GameObject* self = &gameObject();
    // The life of 0.6 s equals the longest puff duration drawn in MakePuff. Raising that range
    // without raising kCloudLife would release the cloud while puffs are still flying.
    engine::tween::delayedCall(kCloudLife, [self] { EffectPool::Release(*self); }, self);
}

void DustEffect::MakePuff(float ballWidth) {
    using engine::Random;
    engine::GameObject* puff = effects::clonePart(BallBlur, gameObject());
    if (!puff) return;
    const float duration = Random::range(0.4f, 0.6f);
    // How far a puff flies depends on the ball: 0.3 to 0.4 for a width of 1.2. A ball without a
    // collider gives width 0, so its puffs fade where they are.
    const float distance = Random::range(ballWidth / 4.0f, ballWidth / 3.0f);
    const int angle = effects::randomWhole(0, 359);
    const float size = Random::range(0.2f, 0.4f);
    puff->transform().setLocalScale({size, size});
    effects::flyOutAndFade(*puff, effects::polar(distance, static_cast<float>(angle)), duration);
}

}  // namespace quenvale
