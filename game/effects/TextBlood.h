#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class WorldText;
}  // namespace engine

namespace quenvale {

/// A damage number rising from a hit boss.
class TextBlood : public BaseController {
public:
    engine::Ref<engine::WorldText> WorldText;

    void StartEffect(std::int32_t value, engine::Vec2 position, float scale);
};

}  // namespace quenvale
