#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

class Ball;
class BossHit;

/// One drop that falls from a hit ball or boss and vanishes.
class BloodEffect : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> SpriteView;

    void StartEffect(const Ball& ball);
    void StartEffect(const BossHit& bossHit);

private:
    /// From the top of a hit body of size `box` at `at`, tinted `colour`.
    void Fall(engine::Vec2 at, engine::Vec2 box, engine::Color colour);
};

}  // namespace quenvale
