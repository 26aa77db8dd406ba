#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
}  // namespace engine

namespace quenvale {

/// One cell of the seven-day calendar.
class Day : public engine::Behaviour {
public:
    std::int32_t Id = 0;
    engine::Ref<engine::UiImage> Background;
    engine::Ref<engine::GameObject> GoDone;
    engine::Ref<engine::GameObject> Flash;
    engine::Ref<engine::GameObject> GoCannon;
    engine::Ref<engine::GameObject> GoCoin;
};

/// The seven-day calendar: the days collected in this cycle marked, today's highlighted, today's reward paid
/// by ButtonCollect (coins, or two tries of a cannon not yet owned).
class DialogDailyReward : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogDailyReward] --> ";

    std::vector<engine::Ref<quenvale::Day>> Days;
    engine::Ref<engine::Button> ButtonCollect;
    engine::Color ColorNormal = engine::Color::white();
    engine::Color ColorFocus = engine::Color::white();

    /// Index of today's cell, 0 to 6.
    std::int32_t CurrentDay() const { return _currentDay; }

protected:
    std::int32_t _currentDay = 0;
    std::array<std::int32_t, 7> _coinBonus{100, 400, 1000, 1500, 2000, 2500, 3000};
};

}  // namespace quenvale
