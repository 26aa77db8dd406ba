/*
 * Flies a rocket upward, drops smoke behind it and turns its first valid contact into one blast
 * and one hit. SetInfo gives it a start, a height limit and a damage; Update then moves it until
 * it passes the limit or the trigger callback ends the flight. Rockets and puffs are recycled
 * through VemoPool, so values left from an earlier use must be set again.
 */
#include "game/weapons/RocketBullet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/common/ObjectTags.h"
#include "game/effects/EffectController.h"
#include "game/field/Ball.h"
#include "game/play/PlayController.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {

constexpr float kPuffInterval = 0.05f;
constexpr float kPuffShortestLife = 0.4f;
constexpr float kPuffLongestLife = 0.5f;
constexpr float kPuffSpreadX = 0.1f;
constexpr float kPuffDropY = -0.15f;
constexpr float kPuffSmallest = 0.4f;
constexpr float kPuffLargest = 0.5f;
constexpr float kPuffTurn = 180.0f;

/// Tints the puff through its sprite; the tween dies with the puff's object.
engine::Tween tintTo(engine::SpriteRenderer& view, engine::Color end, float duration) {
    // The tween reads and writes through a Ref; white is only the stand-by value for a sprite that
    // is gone.
    engine::Ref<engine::SpriteRenderer> ref = &view;
    return engine::tween::to([ref] { return ref ? ref->color : engine::Color::white(); },
                             [ref](engine::Color c) {
                                 if (ref) ref->color = c;
                             },
                             end, duration, &view.gameObject());
}

}  // namespace

void RocketBullet::SetInfo(engine::Vec2 position, float yExplo, float damage) {
    // Needed on each launch, as a reused rocket still holds its last limit and damage. The puff
    // count carries over, which brings the first puff forward by less than one interval.
    _yExplo = yExplo;
    transform().setPosition(position);
    _damage = damage;
}

void RocketBullet::Despawn() { VemoPool::Despawn(gameObject()); }

void RocketBullet::Update() {
    const float dt = engine::Time::deltaTime();
    transform().setPosition(transform().position() + _velocity * dt);
    // The limit is raised by the box height, so with _yExplo 5 and a height of 1 the rocket goes
    // once its y is above 6. Without a box the limit is _yExplo itself.
    const float height = BoxShape ? BoxShape->size().y : 0.0f;
    if (transform().position().y > _yExplo + height) Despawn();
    _time += dt;
    if (_time < kPuffInterval) return;
    // The overshoot is dropped, so a long frame gives one puff, not several.
    _time = 0.0f;
    EmitPuff();
}

void RocketBullet::EmitPuff() {
    const float life = engine::Random::range(kPuffShortestLife, kPuffLongestLife);
    const engine::Template* look = engine::Random::range(0, 2) == 0 ? Dust1 : Dust2;
    if (!look) return;
    // The puff hangs under the rocket's parent rather than the rocket, so it stays behind as the
    // rocket climbs.
    engine::GameObject& puff = VemoPool::Spawn(look, transform().parent());
    const engine::Vec2 at = transform().position();
    puff.transform().setPosition({at.x + engine::Random::range(-kPuffSpreadX, kPuffSpreadX), at.y + kPuffDropY});
    const float size = engine::Random::range(kPuffSmallest, kPuffLargest);
    // A reused puff comes back shrunk and turned, so scale and rotation start afresh.
    puff.transform().setLocalScale({size, size});
    puff.transform().setLocalRotation(0.0f);
    engine::Ref<engine::GameObject> handle = &puff;
    // The end of the shrink gives the puff back; the Ref covers a puff destroyed before that.
    engine::tween::scale(puff.transform(), 0.0f, life).onComplete([handle] {
        if (handle) VemoPool::Despawn(*handle);
    });
    engine::tween::localRotate(puff.transform(), kPuffTurn, life, engine::tween::RotateMode::FastBeyond360);
    auto* view = puff.getComponent<engine::SpriteRenderer>();
    if (!view) return;
    view->color = Color1;
    // The two halves add up to the puff's life: at 0.4 s it takes 0.2 s to reach Color2 and 0.2 s
    // to reach white, just as it vanishes.
    engine::tween::sequence()
        .append(tintTo(*view, Color2, life / 2.0f))
        .append(tintTo(*view, engine::Color::white(), life / 2.0f))
        .target(&puff);
}

void RocketBullet::Explode() {
    auto* play = PlayController::Current();
    if (auto* effects = play ? play->EffectController.get() : nullptr) effects->StartRocketEff(transform().position());
    Despawn();
}

void RocketBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Explode deactivates a pooled rocket, so a second contact reported in the same step stops
    // here and only one target is hit.
    if (!gameObject().activeInHierarchy()) return;
    engine::GameObject& hit = other.gameObject();
    if (hit.compareTag(ObjectTags::BALL)) {
        auto* ball = hit.getComponent<Ball>();
        // A ball that is not OnFrameGame does not stop the rocket, which flies on.
        if (!ball || !ball->OnFrameGame()) return;
        Explode();
        ball->Bleed(_damage);
        return;
    }
    if (!hit.compareTag(ObjectTags::BOSS_HIT)) return;
    const auto* area = hit.getComponent<BossHit>();
    quenvale::Boss* boss = area ? area->Boss.get() : nullptr;
    if (!boss) return;
    Explode();
    boss->Bleed(_damage);
}

}  // namespace quenvale
