#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Sequence.h"
#include "game/app/BaseController.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace quenvale {

class FrameGame;
class PlayController;
class QuickFlash;

/// The enemy: slides in from a side, falls, bounces with a kick for its size and splits when its
/// hit points run out.
class Ball : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[Ball] --> ";

    engine::Ref<engine::SpriteRenderer> Eye;

private:
    float _gravity = 0.7f;
    std::array<float, 4> _ballSize = {0.14f, 0.2f, 0.3f, 0.44f};

public:
    std::int32_t Size = 0;
    float Hearth = 0.0f;
    std::int32_t OrigilHearth = 1;
    engine::Ref<engine::SpriteRenderer> SpriteView;
    engine::Ref<engine::WorldText> WorldText;

private:
    std::array<float, 4> _yForce = {456.5f, 498.0f, 539.5f, 581.0f};

public:
    std::int32_t IndexBall = 0;
    engine::Ref<engine::Rigidbody2D> Body;
    engine::Ref<engine::CircleCollider2D> CircleShape;
    /// The white flash over the ball when it is hit; none on a template without one.
    engine::Ref<quenvale::QuickFlash> HitFlash;

private:
    engine::Ref<FrameGame> _frameGame;
    engine::Tween _moveTween;
    engine::Tween _tween;
    engine::Vec2 _scale{};
    engine::Sequence _tweenScale;
    engine::Vec2 _savedVelocity{};
    bool _saveTrigger = false;
    float _saveGravity = 0.0f;

public:
    void InitBall(FrameGame& frameGame, std::int32_t size, float hearth);
    void InitBall(FrameGame& frameGame, engine::Vec2 position, bool isLeft, float targetX, std::int32_t size,
                  float hearth);
    void StartRig();
    void SetFrameGame(FrameGame& frameGame);
    void SetSize(std::int32_t size);
    void SetOrigilHearth(float hearth);
    void SetHearth(float hearth);
    void Bleed(float power);
    void DestroyBall();
    void Pause();
    void Resume();
    /// Some part of the ball is within the visible width.
    bool OnFrameGame() const;
    /// The ball's radius in world units for its size.
    float WorldRadius() const;

    /// The colour index into GameColor::GAME_COLOR for `hearth` hit points.
    static int ColorIndexFor(float hearth);
    /// The number's uniform local scale for `hearth` hit points.
    static float TextScaleFor(float hearth);

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    quenvale::PlayController* Play() const;
    bool Playing() const;
    /// The collider's own (unscaled) radius.
    float ColliderRadius() const;
    void StartPulse();
    void ShakeCamera() const;
    /// The number and its outline copies, found once: every hit rewrites them all.
    const std::vector<engine::WorldText*>& NumberTexts();

    std::vector<engine::WorldText*> _numberTexts;

    /// The camera shake of the last landing, shared by all balls: overlapping shakes would each
    /// return to where the one before had pushed the camera, and the view would wander off.
    inline static engine::Tween _cameraShake;
};

}  // namespace quenvale
