/*
 * Plays one burst at a ball: up to three rings grow and fade while streaks and puffs fly out from
 * the centre. StartEffect places and scales the object first, then starts the rings, then sends
 * out the parts over distances taken from the second ring's picture. The end of the first ring's
 * fade hands the object to EffectPool::Release, which recycles or destroys it, and the parts go
 * with it as its children.
 */
#include "game/effects/ExplosiveEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameColor.h"
#include "game/effects/EffectKit.h"
#include "game/effects/EffectPool.h"
#include "game/field/Ball.h"

namespace quenvale {

namespace {

constexpr int kStreaks = 10;
constexpr int kPuffs = 5;
constexpr std::int32_t kLargestSize = 3;

struct RingMotion {
    float scaleTo;
    float scaleTime;
    float fadeTime;  // after the common delay
};
constexpr float kRingFadeDelay = 0.2f;
// Each ring stops growing just as it vanishes: here 0.6 equals the 0.2 delay plus 0.4 of fading.
// The widest ring is the first to go, after 0.4 seconds.
constexpr RingMotion kRing1{0.8f, 0.6f, 0.4f};
constexpr RingMotion kRing2{1.1f, 0.5f, 0.3f};
constexpr RingMotion kRing3{1.4f, 0.4f, 0.2f};

engine::Tween animateRing(engine::SpriteRenderer* ring, const RingMotion& motion, engine::Color color) {
    // The empty tween is not active, which is how StartEffect learns that the first ring is
    // missing.
    if (!ring) return {};
    ring->color = color;
    engine::tween::scale(ring->transform(), motion.scaleTo, motion.scaleTime).ease(engine::Ease::OutQuad);
    return effects::fadeSprite(*ring, 0.0f, motion.fadeTime).delay(kRingFadeDelay).ease(engine::Ease::InQuad);
}

}  // namespace

void ExplosiveEffect::StartEffect(const Ball& ball) {
    // A ball scaled 0.5 gives a burst of 0.6; below a third the floor of 0.4 takes over.
    const float scale = std::max(1.2f * ball.transform().localScale().x, 0.4f);
    transform().setLocalScale({scale, scale});
    transform().setPosition(ball.transform().position());
    // Draws an index from 0 to 9, so the colour table needs at least ten entries.
    const engine::Color color = GameColor::GAME_COLOR[static_cast<std::size_t>(engine::Random::range(0, 10))];

    engine::GameObject* self = &gameObject();
    const auto destroySelf = [self] { EffectPool::Release(*self); };
    engine::Tween lastFade = animateRing(Circle1.get(), kRing1, color);
    animateRing(Circle2.get(), kRing2, color);
    animateRing(Circle3.get(), kRing3, color);
    // The first ring fades last; without it the burst still goes when the first ring would have.
    if (lastFade.isActive())
        lastFade.onComplete(destroySelf);
    else
        engine::tween::delayedCall(kRingFadeDelay + kRing1.fadeTime, destroySelf, self);

    // The widest ring is left out for balls of this size; in a pooled burst Restore turns it back
    // on.
    if (ball.Size == kLargestSize)
        if (auto* ring = Circle3.get()) ring->gameObject().setActive(false);

    const float ringWidth = effects::spriteLocalSize(Circle2.get()).x;
    for (int i = 0; i < kStreaks; ++i) MakeStreak(ringWidth, color);
    for (int i = 0; i < kPuffs; ++i) MakePuff(ringWidth);
}

void ExplosiveEffect::MakeStreak(float ringWidth, engine::Color color) {
    using engine::Random;
    if (!Line) return;
    // clonePart gives null only without a template, which the check above has ruled out.
    engine::GameObject& streak = *effects::clonePart(Line, gameObject());
    streak.transform().setLocalScale({1.0f, Random::range(0.5f, 1.0f)});
    if (auto* sprite = streak.getComponentInChildren<engine::SpriteRenderer>(true)) sprite->color = color;
    const float heading = static_cast<float>(effects::randomWhole(0, 359));
    // Heading 0 leaves the streak unturned and sends it towards -90 degrees, straight down.
    streak.transform().setLocalRotation(heading);
    const float distance = Random::range(0.5f * ringWidth, ringWidth);
    // No longer than the burst's own 0.6 seconds, so a streak finishes its flight before the
    // release.
    const float duration = Random::range(0.4f, 0.6f);
    // A streak lies along its local y with its head at -y, so it flies head first.
    effects::flyOutAndFade(streak, effects::polar(distance, heading - 90.0f), duration);
}

void ExplosiveEffect::MakePuff(float ringWidth) {
    using engine::Random;
    engine::GameObject* puff = effects::clonePart(BallBlur, gameObject());
    if (!puff) return;
    const float duration = Random::range(0.4f, 0.6f);
    // Puffs stay near the centre: a ring width of 2 gives 0.4 to 0.5, against 1 to 2 for streaks.
    const float distance = Random::range(ringWidth / 5.0f, ringWidth / 4.0f);
    const int angle = effects::randomWhole(0, 359);
    effects::flyOutAndFade(*puff, effects::polar(distance, static_cast<float>(angle)), duration);
}

}  // namespace quenvale
