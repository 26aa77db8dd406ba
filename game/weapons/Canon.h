#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SkeletonAnimation;
class Slot;
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

class CanonPlugin;
class PlayController;
class QuickFlash;

/// The player's cannon: follows the finger along the bottom and fires rows of bullets while the
/// finger is down; a ball touching it ends the run unless the shield is up.
class Canon : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[Canon] --> ";

    std::int32_t CanonId = 0;
    engine::Ref<quenvale::CanonPlugin> CanonPlugin;
    std::string AnimName;
    std::string IdleName;
    float FirePower = 1.0f;
    float FireSpeed = 100.0f;
    engine::Vec2 BulletVelocity{0.0f, 12.0f};
    float MaxSpeed = 40.0f;

private:
    engine::Vec2 _destination{};
    float _speed = 30.0f;

public:
    engine::Ref<engine::BoxCollider2D> BoxShape;
    engine::Ref<quenvale::PlayController> PlayController;
    const engine::Template* Bullet = nullptr;
    engine::Ref<engine::Transform> BulletEmiter;

private:
    float _timeSpawn = 0.0f;
    float _oddSpeed = 0.0f;

public:
    engine::Ref<engine::SkeletonAnimation> Skeleton;
    float _canonScale = 1.0f;

private:
    bool _shoot = false;

public:
    // Slots of the skeleton, found when the cannon is created; null when the body lacks them.
    engine::Slot* LeftArm = nullptr;
    engine::Slot* RightArm = nullptr;
    engine::Slot* LeftWheel = nullptr;
    engine::Slot* RightWheel = nullptr;
    float TimeImmortal = 0.0f;
    /// The flash at the muzzle, lit by every row fired; none on a template without one.
    engine::Ref<quenvale::QuickFlash> MuzzleFlash;

    void Reset();
    void SpawnBullet(engine::Vec2 position, std::int32_t num);
    void SetAnim(const std::string& animName);
    void PowerUp();

    bool IsShooting() const { return _shoot; }

    void Awake() override;
    /// The finger the keys and game controllers play lands above this cannon.
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void FindSlots();
    void ApplyScale();
    bool IsPlaying() const;
    void Shooting();
    void FireShot(float now);
    void StopFiring();
    void Movement(float step);
    void FollowPointer();
    void TurnWheels();
    void UpdateShield(float step);

    engine::Tween _scaleShake;
};

}  // namespace quenvale
