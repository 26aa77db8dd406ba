#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
class Template;
}  // namespace engine

namespace quenvale {

class Ball;

/// The coloured burst of rings, streaks and puffs where a ball splits or is destroyed.
class ExplosiveEffect : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> Circle1;
    engine::Ref<engine::SpriteRenderer> Circle2;
    engine::Ref<engine::SpriteRenderer> Circle3;
    const engine::Template* Line = nullptr;
    const engine::Template* BallBlur = nullptr;

    void StartEffect(const Ball& ball);

private:
    void MakeStreak(float ringWidth, engine::Color color);
    void MakePuff(float ringWidth);
};

}  // namespace quenvale
