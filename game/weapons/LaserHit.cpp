/*
 * Burns balls and bosses overlapping a beam's end spot and makes the spot's sprite flicker. Update
 * adds time to _timeStay and the stay callback spends it, one burn per full tick, while the enter
 * callback burns a ball without touching that timer. BurnPower reads the cannon at each burn, so a
 * changed fire power counts from the next one.
 */
#include "game/weapons/LaserHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/common/ObjectTags.h"
#include "game/field/Ball.h"
#include "game/weapons/Canon.h"

namespace quenvale {

namespace {

constexpr float kFlickerSeconds = 0.1f;
constexpr float kBurnShare = 2.0f;  // of the fire power, per burn

}  // namespace

void LaserHit::Start() {
    BaseController::Start();
    engine::SpriteRenderer* view = SpriteView.get();
    if (!view) return;
    engine::Ref<engine::SpriteRenderer> ref = view;
    _flicker = engine::tween::to([ref] { return ref ? ref->color.a : 0.0f; },
                                 [ref](float a) {
                                     // The Ref is checked on each step, since the endless tween
                                     // may run after the sprite is gone.
                                     if (ref) ref->color = ref->color.withAlpha(a);
                                 },
                                 0.0f, kFlickerSeconds, view)
                   .loops(-1, engine::LoopType::Yoyo);
}

void LaserHit::Update() { _timeStay += engine::Time::deltaTime(); }

float LaserHit::BurnPower() const {
    const quenvale::Canon* canon = Canon.get();
    // A FirePower of 10 gives burns of 20; with no cannon the burn is 0.
    return canon ? canon->FirePower * kBurnShare : 0.0f;
}

void LaserHit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    engine::GameObject& hit = other.gameObject();
    if (!hit.compareTag(ObjectTags::BALL)) return;
    auto* ball = hit.getComponent<Ball>();
    if (ball && ball->OnFrameGame()) ball->Bleed(BurnPower());
}

void LaserHit::OnTriggerStay2D(engine::Collider2D& other) {
    // One timer serves the whole spot: two balls inside it share one burn per 0.4 s, because the
    // first one burnt resets the count for both.
    if (!gameObject().activeInHierarchy() || _timeStay < kTickSeconds) return;
    engine::GameObject& hit = other.gameObject();
    if (hit.compareTag(ObjectTags::BALL)) {
        _timeStay = 0.0f;
        auto* ball = hit.getComponent<Ball>();
        if (ball && ball->OnFrameGame()) ball->Bleed(BurnPower());
        return;
    }
    // Bosses are burnt only in this callback. The timer keeps growing while nothing is burnt, so
    // after 0.4 s idle a boss is burnt on its first stay call.
    if (!hit.compareTag(ObjectTags::BOSS_HIT)) return;
    _timeStay = 0.0f;
    const auto* area = hit.getComponent<BossHit>();
    if (quenvale::Boss* boss = area ? area->Boss.get() : nullptr) boss->Bleed(BurnPower());
}

}  // namespace quenvale
