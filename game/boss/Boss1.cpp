/*
 * Adds bombs and a glowing eye to the common boss. The timers stay in Boss::Update, which reaches
 * the Fire override here and so starts the fire animation and IeBomb side by side. Start must run
 * before the glow can follow the eye, because it finds the slot that Update reads each frame. Hits
 * arrive through Boss::Bleed, which calls HitEffect to flash the glow.
 */
#include "game/boss/Boss1.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/boss/BombBoss.h"
#include "game/common/SkeletonSlots.h"
#include "game/effects/EffectKit.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {

constexpr engine::Vec2 kPush{130.0f, 0.0f};
constexpr float kBombDelayMin = 0.3f;
constexpr float kBombDelayMax = 0.7f;
constexpr float kBombGrowTime = 0.3f;
constexpr float kGlowTime = 0.1f;

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(Boss1::_SCRIPT_NAME) + method + "(): " + message);
}

}  // namespace

void Boss1::Start() {
    // Boss::Start is not called from here, so the coin flag is cleared again in this override.
    _spwanCoin = false;
    _slotEye = nullptr;
    if (auto* body = Skeleton.get()) {
        for (engine::Slot& slot : body->skeleton().slots())
            if (slot.name() == SkeletonSlots::BOSS_EYE) {
                // This points into the skeleton's own slot list, so it is valid only as long as
                // that skeleton and its list stay in place.
                _slotEye = &slot;
                break;
            }
    }
    if (!_slotEye) Log("Start", std::string("the skeleton has no slot ") + SkeletonSlots::BOSS_EYE + "; the eye does not glow");
}

void Boss1::Update() {
    // An early return in the base step ends only that step: the glow below keeps following the eye
    // even when the game is not PLAYING.
    Boss::Update();
    auto* glow = EyeGlow.get();
    auto* body = Skeleton.get();
    if (!glow || !body || !_slotEye) return;
    const engine::Bone& bone = _slotEye->bone();
    glow->transform().setPosition(body->boneWorldPosition(bone));
    glow->transform().setLocalScale({bone.scaleX, bone.scaleY});
}

void Boss1::Fire() {
    Boss::Fire();
    startRoutine(IeBomb());
}

void Boss1::StartMove() {
    if (auto* body = Body.get()) body->addForce(kPush);
}

void Boss1::HitEffect() {
    auto* glow = EyeGlow.get();
    if (!glow) return;
    // The earlier fade is stopped without being completed, so its callback does not start a
    // fade-out against the new flash.
    _tween.kill(false);
    _tween = effects::fadeSprite(*glow, 1.0f, kGlowTime).onComplete([glow] { effects::fadeSprite(*glow, 0.0f, kGlowTime); });
}

engine::Routine Boss1::IeBomb() {
    co_await engine::waitSeconds(engine::Random::range(kBombDelayMin, kBombDelayMax));
    // A boss killed (or a run lost) during the wait drops nothing more on the field.
    auto* play = PlayController::Current();
    auto* field = play ? play->FrameGame.get() : nullptr;
    if (!BoomBossPrefab || !field || play->GameStatus != Game_Status::PLAYING) co_return;
    engine::GameObject& made = VemoPool::Spawn(BoomBossPrefab, &field->transform());
    auto* bomb = made.getComponent<BombBoss>();
    // The object goes back to the pool it came from, and nothing has been added to the field's
    // list yet.
    if (!bomb) {
        Log("IeBomb", "the bomb template carries no BombBoss");
        VemoPool::Despawn(made);
        co_return;
    }
    if (const auto* emitter = BombEmitter.get()) made.transform().setPosition(emitter->position());
    // A reused bomb must not keep the speed it landed with.
    if (auto* body = made.getComponent<engine::Rigidbody2D>()) body->setVelocity({0.0f, 0.0f});
    // The bomb grows from nothing to the cannon's scale within 0.3 s, or to 1 without a cannon.
    // Starting at zero also clears the size a reused bomb had reached.
    const float scale = play->Canon ? play->Canon->_canonScale : 1.0f;
    made.transform().setLocalScale({0.0f, 0.0f});
    engine::tween::scale(made.transform(), scale, kBombGrowTime);
    // The field learns of the bomb last, once it is known to carry a BombBoss and has been placed.
    field->BombBosss.emplace_back(bomb);
}

}  // namespace quenvale
