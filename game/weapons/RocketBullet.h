#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class Template;
}  // namespace engine

namespace quenvale {

/// A rocket: flies straight up trailing smoke and explodes on the first ball or boss it touches.
class RocketBullet : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[RocketBullet] --> ";

    engine::Color Color1 = engine::Color::white();
    engine::Color Color2 = engine::Color::white();

private:
    float _damage = 0.0f;

public:
    const engine::Template* Dust1 = nullptr;
    const engine::Template* Dust2 = nullptr;

private:
    engine::Vec2 _velocity{0.0f, 5.0f};
    float _yExplo = 0.0f;

public:
    engine::Ref<engine::BoxCollider2D> BoxShape;

private:
    float _time = 0.0f;

public:
    float Damage() const { return _damage; }

    void SetInfo(engine::Vec2 position, float yExplo, float damage);
    void Despawn();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void EmitPuff();
    void Explode();
};

}  // namespace quenvale
