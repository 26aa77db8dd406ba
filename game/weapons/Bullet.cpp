/*
 * Carries a shot from the cannon to a target or the top of the field. SetInfo copies speed, damage
 * and limit and slides the shot from the muzzle to its place in the row, while the fixed step
 * moves it along its heading. It leaves through Despawn, either past the limit or on a hit.
 */
#include "game/weapons/Bullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/common/ObjectTags.h"
#include "game/field/Ball.h"
#include "game/weapons/Canon.h"
#include "game/weapons/VemoPool.h"

namespace quenvale {

namespace {

constexpr float kSpreadTime = 0.1f;
// Rows are spaced a quarter wider than the bolt so neighbours never merge.
constexpr float kRowSpacing = 5.0f * 0.25f;

}  // namespace

float Bullet::Width() const {
    // Uses the current scale, so set that first: a box 0.4 wide at scale 0.5 gives 0.25.
    const float boxWidth = BoxShape ? BoxShape->size().x : 0.0f;
    return boxWidth * transform().localScale().x * kRowSpacing;
}

void Bullet::SetInfo(const Canon& canon, float yLimit) {
    _velocity = canon.BulletVelocity;
    _yLimit = yLimit;
    _damage = canon.FirePower;
    // The caller has already put the bullet at its place in the row; that x becomes the tween's
    // target.
    const engine::Vec2 place = transform().position();
    const engine::Transform* muzzle = canon.BulletEmiter.get();
    const float startX = muzzle ? muzzle->position().x : place.x;
    transform().setPosition({startX, place.y});
    _tween.kill(false);
    _tween = engine::tween::moveX(transform(), place.x, kSpreadTime);
}

void Bullet::BulletBehavior(float deltime) {
    const float rise = _velocity.y * deltime;
    const float radians = transform().rotation() * engine::kDegToRad;
    const engine::Vec2 at = transform().position();
    transform().setPosition({at.x - std::sin(radians) * rise, at.y + std::cos(radians) * rise});
    const float height = BoxShape ? BoxShape->size().y : 0.0f;
    if (transform().position().y > _yLimit + height) Despawn();
}

void Bullet::Despawn() {
    VemoPool::Despawn(gameObject());
    // A tween left running would go on moving a bullet the pool may hand out again.
    _tween.kill(false);
}

void Bullet::FixedUpdate() { BulletBehavior(engine::Time::fixedDeltaTime()); }

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    engine::GameObject& hit = other.gameObject();
    if (hit.compareTag(ObjectTags::BOSS_HIT)) {
        const auto* area = hit.getComponent<BossHit>();
        quenvale::Boss* boss = area ? area->Boss.get() : nullptr;
        if (!boss) return;
        Despawn();
        boss->Bleed(_damage);
        return;
    }
    if (!hit.compareTag(ObjectTags::BALL)) return;
    auto* ball = hit.getComponent<Ball>();
    // A ball for which OnFrameGame() is false does not stop the shot, which flies on.
    if (!ball || !ball->OnFrameGame()) return;
    Despawn();
    ball->Bleed(_damage);
}

}  // namespace quenvale
