#pragma once
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

/// A bomb dropped by a Boss1 (tag "bomb"): falls, explodes on the ground or the cannon, fades
/// and goes back to the pool. Touching the cannon ends the run (the cannon's side).
class BombBoss : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> SpriteView;
    /// The explosion: animates and removes itself.
    const engine::Template* BombEffect = nullptr;
    engine::Ref<engine::Transform> BombEff;

private:
    engine::Tween _tween;

public:
    void Despawwn();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    /// The cannon's collider is a trigger: touching it is a landing too.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Land(const engine::GameObject& other);
};

}  // namespace quenvale
