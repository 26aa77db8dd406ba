#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/app/BaseController.h"

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace quenvale {

class BossHit;
class QuickFlash;

/// A boss of every fifth level: drops in, fires at its interval, throws out balls, bleeds and
/// dies. Its hit points and timers are set by FrameGame::CreateBoss.
class Boss : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[Boss] --> ";

    engine::Ref<engine::Transform> BallPosition;
    std::string IdleName;
    std::string FireName;
    std::string HitName;  // not played
    std::string DieName;

protected:
    float _time = 0.0f;
    float _timeSpawnBall = 0.0f;

public:
    float TimeFire = 1.0f;
    float TimeSpawnBall = 3.5f;
    engine::Ref<engine::Rigidbody2D> Body;
    engine::Ref<quenvale::BossHit> BossHit;
    engine::Ref<engine::SkeletonAnimation> Skeleton;
    std::int32_t OrigilHearth = 0;
    float Hearth = 0.0f;
    /// The flash over the body on every hit; none on a template without one.
    engine::Ref<quenvale::QuickFlash> HitFlash;

protected:
    float _damageHurt = 0.0f;
    bool _spwanCoin = false;

public:
    void Bleed(float power);
    void SetHearth(float hearth);
    void SetOrigilHearth(float hearth);
    void SpawnBall();
    virtual void Fire();
    virtual void StartMove();
    virtual void HitEffect();
    virtual void Reset();

    bool IsDying() const { return _dying; }

    /// The creation step.
    void Start() override;
    /// The per-frame step: the fire and spawn timers while the game is PLAYING.
    void Update() override;

protected:
    engine::Routine IeFire();
    engine::Routine IeDie();

    /// Plays `name` on track 0; the animation's length, or 0 (logged) when the skeleton lacks it.
    float PlayAnimation(const std::string& name, bool loop);
    /// Coins one after another around the boss while fewer than a fresh draw of minCount to
    /// maxCount have dropped.
    void DropCoins(int minCount, int maxCount);

private:
    bool _dying = false;
};

}  // namespace quenvale
