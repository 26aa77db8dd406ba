#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class WorldText;
}  // namespace engine

namespace quenvale {

/// The amount of a collected coin, swaying while it rises and flashing red and white.
class TextCoin : public BaseController {
public:

    engine::Ref<engine::WorldText> WorldText;

private:
    bool _red = false;
    engine::Tween _sway;
    std::int64_t _sweeps = 0;

    void FlipForFinishedSweeps();

public:
    bool IsRed() const { return _red; }

    void StartEffect(std::int32_t value, engine::Vec2 position, float size, float scale);
};

}  // namespace quenvale
