/*
 * Drives the player's cannon in fixed steps: firing, then moving, then the shield. While a run is
 * playing and the pointer is held, it fires timed rows of pooled bullets; the pointer also sets a
 * destination that the cannon glides towards. Awake finds the skeleton's slots and the play
 * controller, fits the cannon to the field, then loads power and speed from the save. The flag
 * _shoot marks a burst in progress and ties the animation and the attachment to it. A ball or bomb
 * that touches the cannon ends the run unless the shield still protects it.
 */
#include "game/weapons/Canon.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonError.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameController.h"
#include "game/common/NumberCast.h"
#include "game/common/ObjectTags.h"
#include "game/common/SkeletonSlots.h"
#include "game/effects/EffectController.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AudioController.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/CanonPlugin.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {

constexpr float kResetMoveTime = 0.2f;
constexpr float kWheelTurnPerUnit = -140.0f;  // degrees per world unit of the wheel's x
// With this many seconds or fewer left the shield is still drawn but no longer protects; at 0.05 s
// a touch ends the run.
constexpr float kLastUnprotectedShield = 0.1f;
constexpr float kPowerUpShakeTime = 0.15f;
constexpr float kPowerUpShakeStrength = 0.2f;
constexpr int kPowerUpShakeVibrato = 10;
constexpr float kPowerUpShakeRandomness = 90.0f;
// Upgrades add one shot a second at a time, so only a damaged or hand-edited record gets near
// this; without a bound such a record would freeze the game making millions of bullets a row.
constexpr std::int32_t kMaxRowBullets = 64;
// Where the keys' finger lands, as a part of the screen's height: above the cannon and clear of
// the menu's buttons at any x, so the press starts a run like a finger on the open field.
constexpr float kKeyFingerHeight = 0.27f;

void Log(const char* method, const std::string& message) {
    engine::Log::debug(std::string(Canon::_SCRIPT_NAME) + method + "(): " + message);
}

}  // namespace

void Canon::Awake() {
    FindSlots();
    // ApplyScale reads the field through this, so it must be set first.
    PlayController = PlayController::Current();
    ApplyScale();
    Reset();
}

void Canon::OnEnable() {
    engine::Ref<Canon> self(this);
    // The callback may be asked after the cannon has gone, so it holds a Ref and gives no position
    // when the cannon or the camera is missing or the cannon is inactive.
    engine::Controls::current().finger().setHome([self]() -> std::optional<engine::Vec2> {
        const Canon* canon = self.get();
        const engine::Camera* camera = engine::Camera::main();
        if (!canon || !camera || !canon->gameObject().activeInHierarchy()) return std::nullopt;
        const float x = camera->worldToScreen(canon->transform().position()).x;
        return engine::Vec2{x, kKeyFingerHeight * static_cast<float>(engine::Screen::height())};
    });
}

void Canon::FindSlots() {
    auto* body = Skeleton.get();
    if (!body) return;
    for (engine::Slot& slot : body->skeleton().slots()) {
        const std::string& name = slot.name();
        if (name == SkeletonSlots::WHEEL_L) LeftWheel = &slot;
        else if (name == SkeletonSlots::WHEEL_R) RightWheel = &slot;
        else if (name == SkeletonSlots::LASER_L) LeftArm = &slot;
        else if (name == SkeletonSlots::LASER_R) RightArm = &slot;
    }
}

void Canon::ApplyScale() {
    auto* play = PlayController.get();
    auto* field = play ? play->FrameGame.get() : nullptr;
    auto* box = BoxShape.get();
    const float boxWidth = box ? box->bounds().size().x : 0.0f;
    // Makes the box a quarter of HorzExtent wide: an extent of 3 and a box 1.5 wide at scale 1
    // give 0.5, so the box becomes 0.75 wide.
    const float scale = field && boxWidth > 0.0f ? field->HorzExtent / (4.0f * boxWidth) : 0.0f;
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        // Without a playfield or a collider there is nothing to fit the cannon to.
        Log("Awake", "no playfield or collider width to scale to; the cannon keeps its size");
        return;
    }
    _canonScale = scale;
    transform().setLocalScale({scale, scale});
}

void Canon::Reset() {
    engine::tween::localMoveX(transform(), 0.0f, kResetMoveTime);
    _destination = transform().position();
    const DataGame& data = Preference::Instance().DataGame;
    FirePower = data.FirePower;
    FireSpeed = static_cast<float>(data.FireSpeed);
    // With MaxSpeed 40 the warning starts above 2560, the point where rows would need more than 64
    // bullets on average.
    if (FireSpeed > MaxSpeed * static_cast<float>(kMaxRowBullets))
        engine::Log::warning(std::string(_SCRIPT_NAME) + "Reset(): the saved fire speed " +
                             std::to_string(data.FireSpeed) + " is more than rows can carry; rows are capped at " +
                             std::to_string(kMaxRowBullets) + " bullets");
    _shoot = false;
    SetAnim(IdleName);
    if (auto* plugin = CanonPlugin.get()) plugin->SetVisible(false);
}

void Canon::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    // Firing comes before moving, so a row leaves from where the muzzle stood; the shield comes
    // last and takes the moved position.
    Shooting();
    Movement(step);
    UpdateShield(step);
}

bool Canon::IsPlaying() const {
    const auto* play = PlayController.get();
    return play && play->GameStatus == Game_Status::PLAYING;
}

void Canon::Shooting() {
    if (!IsPlaying()) {
        // Clearing the time lets the first row of the next run leave at once. A release during
        // play keeps it, so quick taps cannot beat the fire rate.
        _timeSpawn = 0.0f;
        if (_shoot) StopFiring();
        return;
    }
    if (!engine::Input::current().pointerHeld()) {
        if (_shoot) StopFiring();
        return;
    }
    const float now = engine::Time::timeF();
    if (!(now > _timeSpawn)) return;
    FireShot(now);
}

void Canon::FireShot(float now) {
    // Above MaxSpeed the rows come no faster but grow wider, and _oddSpeed carries the part of a
    // bullet that did not fit. With FireSpeed 100 and MaxSpeed 40, the next row is due after 0.025
    // s: 100 / 40 gives 2 bullets and leaves 20, then 120 / 40 gives 3 and leaves 0. The average
    // of 2.5 keeps the full rate.
    _timeSpawn = now + 1.0f / std::min(FireSpeed, MaxSpeed);
    // A FireSpeed below MaxSpeed still gives one bullet a row, just less often.
    const std::int32_t num =
        std::min(truncateToInt32(std::max((_oddSpeed + FireSpeed) / MaxSpeed, 1.0f)), kMaxRowBullets);
    _oddSpeed = std::max(0.0f, _oddSpeed + FireSpeed - static_cast<float>(num) * MaxSpeed);
    const engine::Transform* muzzle = BulletEmiter.get();
    SpawnBullet(muzzle ? muzzle->position() : transform().position(), num);
    // Done at the start of a burst, since setting the animation for each row would restart it.
    if (!_shoot) {
        SetAnim(AnimName);
        if (auto* plugin = CanonPlugin.get()) plugin->SetVisible(true);
    }
    _shoot = true;
}

void Canon::StopFiring() {
    SetAnim(IdleName);
    if (auto* plugin = CanonPlugin.get()) plugin->SetVisible(false);
    _shoot = false;
}

void Canon::SpawnBullet(engine::Vec2 position, std::int32_t num) {
    auto* play = PlayController.get();
    auto* field = play ? play->FrameGame.get() : nullptr;
    if (!field || !Bullet) {
        Log("SpawnBullet", "no playfield or bullet template; nothing fired");
        return;
    }
    for (std::int32_t i = 0; i < num; ++i) {
        engine::GameObject& made = VemoPool::Spawn(Bullet, &field->transform());
        auto* bullet = made.getComponent<quenvale::Bullet>();
        if (!bullet) {
            Log("SpawnBullet", "the bullet template has no Bullet component");
            VemoPool::Despawn(made);
            return;
        }
        if (auto* view = bullet->SpriteView.get(); view && play->BulletSprite) view->sprite = play->BulletSprite;
        // Width() uses the scale and SetInfo() reads the position, so both must be set before
        // those calls.
        made.transform().setLocalScale({_canonScale, _canonScale});
        const float w = bullet->Width();
        // Centres the row on the muzzle: 3 bullets with w 0.25 around x 1 get places at 0.75, 1
        // and 1.25.
        const float x = position.x - static_cast<float>(num - 1) * w / 2.0f + static_cast<float>(i) * w;
        made.transform().setPosition({x, position.y});
        bullet->SetInfo(*this, field->VertExtent);
        // The shot is a sound effect like any other: the sound switch silences it too.
        if (auto* gun = play->Gun.get(); gun && Preference::Instance().DataGame.IsSound) gun->play();
    }
    if (auto* effects = play->EffectController.get()) effects->StartMuzzleFlash(*this);
}

void Canon::SetAnim(const std::string& animName) {
    auto* body = Skeleton.get();
    if (!body) return;
    try {
        body->state().setAnimation(0, animName, true);
    } catch (const engine::SkeletonError& error) {
        Log("SetAnim", error.what());
        body->state().clearTracks();
    }
}

void Canon::PowerUp() {
    // A shake started from a shaking scale would end off the rest scale: finish the last one first.
    _scaleShake.kill(true);
    _scaleShake = engine::tween::shakeScale(transform(), kPowerUpShakeTime, kPowerUpShakeStrength,
                                            kPowerUpShakeVibrato, kPowerUpShakeRandomness, true);
    auto* play = PlayController.get();
    if (auto* effects = play ? play->EffectController.get() : nullptr)
        effects->StartPowerUpEff(transform().position());
}

void Canon::Movement(float step) {
    const auto* play = PlayController.get();
    const bool moving = play && (play->GameStatus == Game_Status::PLAYING || play->GameStatus == Game_Status::WAIT);
    if (moving) {
        FollowPointer();
        const engine::Vec2 at = transform().position();
        // Covers a share of the gap: at a step of 0.02 s, 0.6 of it. The cap at 1 stops a long
        // step from overshooting, as this lerp does not clamp.
        const float x = engine::lerpUnclamped(at.x, _destination.x, std::min(_speed * step, 1.0f));
        transform().setPosition({x, at.y});
    }
    TurnWheels();
}

// Movement has checked PlayController, which is used here without a test. With no pointer held the
// old destination stays, and the cannon glides on to it.
void Canon::FollowPointer() {
    const engine::Input& input = engine::Input::current();
    const engine::Camera* camera = engine::Camera::main();
    const auto* field = PlayController->FrameGame.get();
    if (!input.pointerHeld() || !camera || !field) return;
    const float x = camera->screenToWorld(input.pointerPosition()).x;
    const float half = BoxShape ? _canonScale * BoxShape->size().x * 0.5f : 0.0f;
    // max before min: a cannon wider than the field stays centred instead of an inverted range.
    const float clamped = std::max(std::min(x, field->HorzExtent - half), half - field->HorzExtent);
    _destination = {clamped, transform().position().y};
}

void Canon::TurnWheels() {
    auto* body = Skeleton.get();
    if (!body) return;
    for (engine::Slot* wheel : {LeftWheel, RightWheel}) {
        if (!wheel) continue;
        engine::Bone& bone = wheel->bone();
        // Set from the position, not added up, so the wheels match any move, the slide in Reset
        // included; x 0.5 gives -70 degrees.
        bone.rotation = kWheelTurnPerUnit * body->boneWorldPosition(bone).x;
    }
}

void Canon::UpdateShield(float step) {
    TimeImmortal -= step;
    auto* play = PlayController.get();
    engine::GameObject* shield = play ? play->Shield.get() : nullptr;
    if (TimeImmortal <= 0.0f) {
        TimeImmortal = 0.0f;
        if (shield) shield->setActive(false);
        return;
    }
    if (!shield) return;
    shield->setActive(true);
    shield->transform().setPosition(transform().position());
}

void Canon::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& hit = other.gameObject();
    if (!hit.compareTag(ObjectTags::BALL) && !hit.compareTag(ObjectTags::BOMB)) return;
    // IsPlaying() is true only with a play controller, so the GameOver call below needs no test of
    // its own.
    if (!gameObject().activeInHierarchy() || !IsPlaying() || TimeImmortal > kLastUnprotectedShield) return;
    Log("OnTriggerEnter2D", "hit by " + hit.name());
    PlayController->GameOver();
    if (auto* audio = GameController::AudioController.get()) audio->PlayDeadVibrate();
}

}  // namespace quenvale
