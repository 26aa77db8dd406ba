#pragma once
#include "game/app/BaseController.h"

namespace engine {
class Template;
}  // namespace engine

namespace quenvale {

class Ball;

/// The cloud of puffs under a ball that lands on the ground.
class DustEffect : public BaseController {
public:
    /// One puff; carries a sprite.
    const engine::Template* BallBlur = nullptr;

    void StartEffect(const Ball& ball);

private:
    void MakePuff(float ballWidth);
};

}  // namespace quenvale
