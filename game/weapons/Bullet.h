#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

class Canon;

/// One shot: flies straight up, hurts the first ball or boss it touches and goes back to the pool.
class Bullet : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[Bullet] --> ";

private:
    float _damage = 0.0f;
    engine::Vec2 _velocity{};  // only y moves the bullet
    float _yLimit = 0.0f;

public:
    engine::Ref<engine::BoxCollider2D> BoxShape;
    engine::Ref<engine::SpriteRenderer> SpriteView;

private:
    engine::Tween _tween;

public:
    /// The spacing of bullets in a row.
    float Width() const;
    float Damage() const { return _damage; }

    void SetInfo(const Canon& canon, float yLimit);
    void BulletBehavior(float deltime);
    void Despawn();

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace quenvale
