#pragma once
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

class Ball;

/// One drop that falls from a hit ball and vanishes.
class BloodEffect : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> SpriteView;

    void StartEffect(const Ball& ball);
};

}  // namespace quenvale
