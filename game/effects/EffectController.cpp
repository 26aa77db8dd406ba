/*
 * Turns gameplay events into effect objects under this controller. Calls go through one of three
 * helpers: ClonePlain for templates that need no component, Clone for those that do, and Recycled
 * for the frequent ones, which come from _pool. The caller then starts the returned effect, which
 * is null when the template is unset or lacks the component. Bleeding also asks the cannon's fire
 * speed, so that the number of drops fits the rate of hits.
 */
#include "game/effects/EffectController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/effects/BloodEffect.h"
#include "game/effects/DustEffect.h"
#include "game/effects/EffectKit.h"
#include "game/effects/ExplosiveEffect.h"
#include "game/effects/PowerUpEffect.h"
#include "game/effects/QuickFlash.h"
#include "game/effects/TextBlood.h"
#include "game/field/Ball.h"
#include "game/play/PlayController.h"
#include "game/services/AudioController.h"
#include "game/weapons/Canon.h"

namespace quenvale {

namespace {
// What an unset cannon would fire at.
constexpr float kDefaultFireSpeed = 100.0f;
}  // namespace

// Faster fire means more hits, so each hit sheds fewer drops: 10 shots per second give 3 each, or
// about 30 drops a second, and 50 shots give 1 each, or about 50. The limits are inclusive and
// tested from the top, so 20 gives 2 and 19.9 gives 3.
int EffectController::DropCountFor(float fireSpeed) {
    if (fireSpeed >= 50.0f) return 1;
    if (fireSpeed >= 20.0f) return 2;
    if (fireSpeed >= 10.0f) return 3;
    return effects::randomWhole(4, 5);
}

// Flushing waits for this step because effects release themselves from inside their own tween
// callbacks.
void EffectController::Update() { _pool.Flush(transform()); }

engine::GameObject* EffectController::ClonePlain(const engine::Template* effect, const char* method) {
    if (!effect) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + method + "(): no effect template set");
        return nullptr;
    }
    return &effect->instantiate(&transform());
}

template <class T>
T* EffectController::Clone(const engine::Template* effect, const char* method) {
    engine::GameObject* made = ClonePlain(effect, method);
    if (!made) return nullptr;
    if (T* component = made->getComponent<T>()) return component;
    engine::Log::error(std::string(_SCRIPT_NAME) + method + "(): template " + effect->path() +
                       " carries no effect component");
    // A clone without its component could never animate or remove itself, so it would stay in the
    // scene for good.
    engine::destroy(*made);
    return nullptr;
}

template <class T>
T* EffectController::Recycled(const engine::Template* effect, const char* method) {
    if (!effect) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + method + "(): no effect template set");
        return nullptr;
    }
    engine::GameObject& made = _pool.Take(*effect, transform());
    if (T* component = made.getComponent<T>()) return component;
    engine::Log::error(std::string(_SCRIPT_NAME) + method + "(): template " + effect->path() +
                       " carries no effect component");
    // The object is destroyed rather than released, which keeps a clone of a faulty template from
    // being handed out again.
    engine::destroy(made);
    return nullptr;
}

void EffectController::StartDustEffect(const Ball& ball) {
    if (auto* dust = Recycled<DustEffect>(PrefabDust, "StartDustEffect")) dust->StartEffect(ball);
}

void EffectController::StartBleed(const Ball& ball) {
    // The flash does not depend on the Blood template, so a hit still shows when no drops can be
    // made.
    if (auto* flash = ball.HitFlash.get()) flash->Play();
    const int drops = DropCountFor(CurrentFireSpeed());
    for (int i = 0; i < drops; ++i)
        if (auto* drop = Recycled<BloodEffect>(Blood, "StartBleed")) drop->StartEffect(ball);
}

void EffectController::StartBleed(const BossHit& bossHit) {
    if (const auto* boss = bossHit.Boss.get())
        if (auto* flash = boss->HitFlash.get()) flash->Play();
    const int drops = DropCountFor(CurrentFireSpeed());
    for (int i = 0; i < drops; ++i)
        if (auto* drop = Recycled<BloodEffect>(Blood, "StartBleed")) drop->StartEffect(bossHit);
}

void EffectController::StartTextBlood(std::int32_t value, const Boss& boss) {
    // The class name is qualified because the member TextBlood, the template pointer, hides it
    // inside this class. These numbers are cloned afresh and do not pass through the pool.
    auto* number = Clone<quenvale::TextBlood>(TextBlood, "StartTextBlood");
    if (!number) return;
    const auto* hit = boss.BossHit.get();
    // The number appears at the hit area, or at the boss's own position if it has none.
    const engine::Vec2 at = hit ? hit->transform().position() : boss.transform().position();
    number->StartEffect(value, at, boss.transform().localScale().x);
}

void EffectController::StartMuzzleFlash(const Canon& canon) {
    if (auto* flash = canon.MuzzleFlash.get()) flash->Play();
}

// The caller brings the template, so different bombs can have their own flash. The clone is only
// placed here; no start method is called on it.
void EffectController::StartBombEff(engine::Vec2 position, const engine::Template* bombEffect) {
    if (engine::GameObject* flash = ClonePlain(bombEffect, "StartBombEff")) flash->transform().setPosition(position);
}

void EffectController::StartPowerUpEff(engine::Vec2 position) {
    if (auto* flash = Clone<PowerUpEffect>(PowerUp, "StartPowerUpEff")) flash->StartEffect(position);
}

void EffectController::StartRocketEff(engine::Vec2 position) {
    // The sound comes before the template check, so a rocket is heard even when no flash can be
    // shown.
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::ROCKET);
    engine::GameObject* flash = ClonePlain(RocketEffect, "StartRocketEff");
    if (!flash) return;
    flash->transform().setPosition(position);
    const float size = engine::Random::range(0.5f, 1.0f);
    flash->transform().setLocalScale({size, size});
}

void EffectController::StartExploEffect(const Ball& ball) {
    if (auto* burst = Recycled<ExplosiveEffect>(PrefabExplo, "StartExploEffect")) burst->StartEffect(ball);
}

float EffectController::CurrentFireSpeed() const {
    // The linked controller is preferred and the current one is the fallback. With neither, or
    // without a cannon, the default of 100 leads DropCountFor to a single drop.
    quenvale::PlayController* play = PlayController.get();
    if (!play) play = PlayController::Current();
    const quenvale::Canon* canon = play ? play->Canon.get() : nullptr;
    return canon ? canon->FireSpeed : kDefaultFireSpeed;
}

}  // namespace quenvale
