#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/boss/Boss.h"

namespace engine {
class Slot;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine

namespace quenvale {

/// The boss kind that drops bombs and has a glowing eye.
class Boss1 : public Boss {
public:
    static constexpr const char* _SCRIPT_NAME = "[Boss1] --> ";

    /// The bomb; its template carries a BombBoss.
    const engine::Template* BoomBossPrefab = nullptr;
    engine::Ref<engine::Transform> BombEmitter;
    /// Drawn over the eye; its alpha flashes on hits.
    engine::Ref<engine::SpriteRenderer> EyeGlow;

private:
    engine::Slot* _slotEye = nullptr;
    engine::Tween _tween;

public:
    void Fire() override;
    void StartMove() override;
    void HitEffect() override;

    void Start() override;
    void Update() override;

private:
    engine::Routine IeBomb();
};

}  // namespace quenvale
