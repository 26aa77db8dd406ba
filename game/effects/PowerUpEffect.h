#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quenvale {

/// The flash that rises from the cannon after an upgrade.
class PowerUpEffect : public BaseController {
public:
    engine::Ref<engine::SpriteRenderer> SpriteView;

    void StartEffect(engine::Vec2 position);
};

}  // namespace quenvale
