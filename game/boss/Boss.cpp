/*
 * Runs a boss's fight from its timers to its death. Update counts play time and calls Fire and
 * SpawnBall when their intervals are up, while Bleed takes each hit and passes the new hit points
 * to SetHearth. SetHearth is the one gate to death: it starts IeDie once, tells the field, and
 * moves the progress bar. SetOrigilHearth has to come before the first hit, because the bar, the
 * damage numbers and the half-health coins are all measured against OrigilHearth. The firing and
 * dying sequences are routines that stretch over many frames, so the play state may change while
 * they wait.
 */
#include "game/boss/Boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonError.h"
#include "engine/tween/Tweens.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/boss/BossHit.h"
#include "game/boss/BossShake.h"
#include "game/common/NumberCast.h"
#include "game/effects/EffectController.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AudioController.h"
#include "game/ui/PlayUI.h"
#include "game/weapons/Canon.h"

namespace quenvale {

namespace {

constexpr std::size_t kMaxBallsForSpawn = 6;
constexpr float kCoinScatter = 0.5f;
constexpr int kHalfHealthCoinsMin = 10;
constexpr int kHalfHealthCoinsMax = 14;
constexpr int kDeathCoinsMin = 20;
constexpr int kDeathCoinsMax = 24;
constexpr float kDeathFirstWait = 1.9f;
constexpr float kDeathSinkTime = 0.5f;
constexpr float kDeathSinkAboveCanon = 1.5f;
constexpr float kDeathShakeTime = 0.2f;
constexpr float kDeathShakeStrength = 0.2f;
constexpr float kDeathLastWait = 1.8f;

DataGame& Data() { return Preference::Instance().DataGame; }

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(Boss::_SCRIPT_NAME) + method + "(): " + message);
}

bool Playing() {
    const auto* play = PlayController::Current();
    return play && play->GameStatus == Game_Status::PLAYING;
}

void PlayOneShot(const std::string& clip) {
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(clip);
}

/// The upper hit-point bound of thrown balls, eased after many lost runs in a row.
float SoftenedBallHp(float m, std::int32_t numLose) {
    // The longest losing streak is tested first, so each run count meets just its own factor. With
    // m = 50.5 and 17 lost runs the third test applies: 50.5 * 0.8 = 40.4, cut to 40. Below 10
    // losses m goes back untouched, fraction included.
    if (numLose >= 25) return static_cast<float>(truncateToInt32(m * 0.5f));
    if (numLose >= 20) return static_cast<float>(truncateToInt32(m * 0.7f));
    if (numLose >= 15) return static_cast<float>(truncateToInt32(m * 0.8f));
    if (numLose >= 10) return static_cast<float>(truncateToInt32(m * 0.9f));
    return m;
}

}  // namespace

void Boss::Start() { _spwanCoin = false; }

void Boss::Update() {
    // Both timers stand still while the boss is inactive or the game is not PLAYING, so a pause
    // neither uses up nor shortens an interval.
    if (!gameObject().activeInHierarchy() || !Playing()) return;
    const float delta = engine::Time::deltaTime();
    _time += delta;
    if (_time >= TimeFire) {
        // The timer restarts from zero instead of keeping the overshoot, so a long frame yields
        // one shot and not a burst to catch up.
        _time = 0.0f;
        Fire();
    }
    _timeSpawnBall += delta;
    if (_timeSpawnBall >= TimeSpawnBall) {
        _timeSpawnBall = 0.0f;
        SpawnBall();
    }
}

void Boss::Bleed(float power) {
    // Hits that land outside PLAYING are dropped whole: no damage, sound or effect.
    if (!Playing()) return;
    SetHearth(Hearth - power);
    _damageHurt += std::min(power, Hearth);
    PlayOneShot(DATA_RESOURCES::AUDIO::BALL_BREAK2);
    auto* play = PlayController::Current();
    auto* effects = play ? play->EffectController.get() : nullptr;
    if (effects)
        if (const auto* hit = BossHit.get()) effects->StartBleed(*hit);
    HitEffect();

    // Damage is gathered until it reaches one percent of the starting hit points, 50 for a boss of
    // 5000, so a stream of weak hits shows one number now and then rather than one per hit.
    if (_damageHurt >= static_cast<float>(OrigilHearth) / 100.0f) {
        if (effects) effects->StartTextBlood(truncateToInt32(_damageHurt), *this);
        _damageHurt = 0.0f;
    }
    // The flag keeps this drop to one per boss, even if later hits also find it below half. The
    // half is an integer division: for 25 starting points it is 12, so exactly 12 left does not
    // trigger it yet. A single hit from above half to zero still passes here, on top of the coins
    // IeDie drops.
    if (!_spwanCoin && Hearth < static_cast<float>(OrigilHearth / 2)) {
        _spwanCoin = true;
        Log("Bleed", "below half health: coins drop");
        PlayOneShot(DATA_RESOURCES::AUDIO::BOSS);
        DropCoins(kHalfHealthCoinsMin, kHalfHealthCoinsMax);
    }
}

void Boss::SetHearth(float hearth) {
    Hearth = hearth;
    if (hearth <= 0.0f) {
        Hearth = 0.0f;
        // Further hits can bring a dying boss here again; without the flag each would start
        // another IeDie and report the end of the boss to the field once more.
        if (!_dying) {
            _dying = true;
            Log("SetHearth", "the boss is dead");
            startRoutine(IeDie());
            if (auto* play = PlayController::Current())
                if (auto* field = play->FrameGame.get()) field->EndBoss();
        }
    }
    auto* play = PlayController::Current();
    if (auto* hud = play ? play->PlayUI.get() : nullptr) {
        // A boss without start points has nothing taken yet.
        const float taken = OrigilHearth > 0 ? (1.0f - hearth / static_cast<float>(OrigilHearth)) * 100.0f : 0.0f;
        hud->UpdateProgress2(taken);
    }
}

void Boss::SetOrigilHearth(float hearth) {
    // The starting value must be stored before SetHearth runs, since SetHearth divides by it. In
    // the other order the bar would be worked out against the previous boss value or zero.
    OrigilHearth = truncateToInt32(hearth);
    SetHearth(hearth);
}

void Boss::SpawnBall() {
    auto* play = PlayController::Current();
    auto* field = play ? play->FrameGame.get() : nullptr;
    // The test is "more than", so a boss still throws a ball when six are on the field and stops
    // at seven.
    if (!field || field->Balls.size() > kMaxBallsForSpawn) return;
    const DataGame& data = Data();
    const std::int32_t n = data.CurrentLevel + 1;
    const float level = static_cast<float>(n);
    const float e = std::sqrt(data.FirePower) - 1.0f + 0.1f;
    // The upper bound grows with the level and the player's weapon. At CurrentLevel 8, FirePower 4
    // and FireSpeed 4: level is 9, e is 2 - 1 + 0.1 = 1.1, and m = 27 + 1.1 * (6 * 3) = 46.8.
    // After 12 lost runs it softens to 42, and the ball draws between 9 and 42. The floor of 0.7
    // keeps the weapon part from vanishing at low power, where FirePower 1 would give 0.1.
    float m = level * level / 3.0f + std::max(e, 0.7f) * (std::sqrt(level * static_cast<float>(data.FireSpeed)) * 3.0f);
    m = SoftenedBallHp(m, data.NumLose);
    const std::int32_t hp = truncateToInt32(engine::Random::range(level, m));
    const std::int32_t size = engine::Random::range(0, 3);
    const engine::Transform* from = BallPosition.get();
    field->SpawnBallBoss(hp, size, from ? from->position() : transform().position());
}

void Boss::Fire() { startRoutine(IeFire()); }

void Boss::StartMove() {}

void Boss::HitEffect() {}

void Boss::Reset() {}

float Boss::PlayAnimation(const std::string& name, bool loop) {
    auto* body = Skeleton.get();
    if (!body) return 0.0f;
    // A skeleton without this animation raises an error, which ends here so that the routines
    // carry on with a length of 0 instead of breaking off.
    try {
        body->state().setAnimation(0, name, loop);
        return body->state().animationDuration(name);
    } catch (const engine::SkeletonError& error) {
        Log("PlayAnimation", error.what());
        return 0.0f;
    }
}

void Boss::DropCoins(int minCount, int maxCount) {
    auto* play = PlayController::Current();
    auto* field = play ? play->FrameGame.get() : nullptr;
    if (!field) return;
    const engine::Vec2 at = transform().position();
    for (int dropped = 0; dropped < engine::Random::range(minCount, maxCount + 1); ++dropped) {
        const float dx = engine::Random::range(-kCoinScatter, kCoinScatter);
        const float dy = engine::Random::range(-kCoinScatter, kCoinScatter);
        field->SpawnCoin({at.x + dx, at.y + dy});
    }
}

engine::Routine Boss::IeFire() {
    const float length = PlayAnimation(FireName, false);
    co_await engine::waitSeconds(length);
    // The state is asked again after the wait, because the run may have ended during the fire
    // animation.
    if (Playing()) PlayAnimation(IdleName, true);
}

engine::Routine Boss::IeDie() {
    if (auto* body = Body.get()) {
        // A kinematic body keeps its velocity, so the boss would go on drifting during the tween
        // if it were not stopped here.
        body->setVelocity({0.0f, 0.0f});
        // The dead boss sinks where its tween takes it: coins and balls no longer push it about.
        body->setBodyType(engine::RigidbodyType2D::Kinematic);
    }
    PlayAnimation(DieName, false);
    PlayOneShot(DATA_RESOURCES::AUDIO::BOSS);
    DropCoins(kDeathCoinsMin, kDeathCoinsMax);
    co_await engine::waitSeconds(kDeathFirstWait);

    PlayOneShot(DATA_RESOURCES::AUDIO::BOSS_DIE);
    const auto* play = PlayController::Current();
    const auto* canon = play ? play->Canon.get() : nullptr;
    // The sink is measured from the cannon's height: with the cannon at y = -4 the boss comes to
    // rest at -2.5.
    const float floorY = canon ? canon->transform().position().y : transform().position().y;
    engine::tween::moveY(transform(), floorY + kDeathSinkAboveCanon, kDeathSinkTime).onComplete([] {
        ShakeMainCamera(kDeathShakeTime, kDeathShakeStrength);
    });
    // This wait has to outlast the sink of 0.5 s and the 0.2 s shake that follows it, since the
    // object they start from is destroyed right after.
    co_await engine::waitSeconds(kDeathLastWait);

    Log("IeDie", "the boss is gone");
    engine::destroy(gameObject());
}

}  // namespace quenvale
