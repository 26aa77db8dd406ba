/*
 * Handles a bomb's landing and its return to the pool. Solid contacts and trigger contacts both
 * end in Land, which reacts to the ground and the cannon only. Land starts the fade, the
 * explosion, the camera shake and the sound together; when the fade completes, Despawwn returns
 * the bomb and resets it for its next use.
 */
#include "game/boss/BombBoss.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/boss/BossShake.h"
#include "game/common/ObjectTags.h"
#include "game/effects/EffectController.h"
#include "game/effects/EffectKit.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/services/AudioController.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {
constexpr float kFadeTime = 0.2f;
constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 0.06f;
}  // namespace

void BombBoss::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Land(*collision.gameObject);
}

void BombBoss::OnTriggerEnter2D(engine::Collider2D& other) { Land(other.gameObject()); }

void BombBoss::Land(const engine::GameObject& other) {
    if (!gameObject().activeInHierarchy()) return;
    if (!other.compareTag(ObjectTags::GROUND) && !other.compareTag(ObjectTags::CANON)) return;
    // The bomb stays active while it fades, so another contact can arrive within those 0.2
    // seconds; ending the earlier tween keeps two fades from driving one sprite.
    _tween.kill(false);
    if (auto* sprite = SpriteView.get())
        _tween = effects::fadeSprite(*sprite, 0.0f, kFadeTime).onComplete([this] { Despawwn(); });
    else
        Despawwn();
    auto* play = PlayController::Current();
    if (auto* effects = play ? play->EffectController.get() : nullptr) {
        const engine::Transform* point = BombEff.get();
        // The explosion appears at the BombEff point, or at the bomb's own position when that is
        // not set.
        effects->StartBombEff(point ? point->position() : transform().position(), BombEffect);
    }
    ShakeMainCamera(kShakeTime, kShakeStrength);
    if (auto* audio = GameController::AudioController.get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::BOMB);
}

void BombBoss::Despawwn() {
    VemoPool::Despawn(gameObject());
    _tween.kill(false);
    // The fade ended at alpha 0, so a reused bomb would stay invisible without this reset.
    if (auto* sprite = SpriteView.get()) sprite->color = engine::Color::white();
    auto* play = PlayController::Current();
    // Takes the bomb out of the field's list, so the list does not keep a bomb that is back in the
    // pool.
    if (auto* field = play ? play->FrameGame.get() : nullptr)
        std::erase_if(field->BombBosss, [this](const engine::Ref<BombBoss>& listed) { return listed.sameAs(this); });
}

}  // namespace quenvale
