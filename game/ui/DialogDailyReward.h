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

    static constexpr std::int32_t DAY_COUNT = 7;
    /// From this day index on, a day gives tries of the cannon with its index while it is not owned.
    static constexpr std::int32_t FIRST_CANNON_DAY = 3;
    static constexpr std::int32_t TRIES_PER_DAY = 2;

    /// Index of today's cell, 0 to 6.
    std::int32_t CurrentDay() const { return _currentDay; }
    /// The coins day `day` pays when it pays coins; 0 outside the cycle.
    std::int32_t CoinBonus(std::int32_t day) const;
    /// A stored cycle index read into the cycle's range (a damaged record may hold any number).
    static std::int32_t CycleDay(std::int32_t cycleCount);
    /// Whether day `day` gives cannon tries now: a cannon day whose cannon is not owned.
    static bool GivesCannonTries(std::int32_t day);

    void Start() override;
    using Popup::Show;
    /// Opens on day `day` (the play controller passes the stored cycle): the days before it marked
    /// collected, the cannon days showing the cannon or, when it is owned, coins, today highlighted.
    void Show(std::int32_t day);
    /// The day is consumed once the dialog has opened: the stamp is set and the cycle advances.
    void OnShowComplete() override;
    /// ButtonCollect: pays today's reward.
    void OnCollect();

protected:
    /// The calendar fills the screen; no banner under it.
    bool ShowsBanner() const override { return false; }

    std::int32_t _currentDay = 0;
    std::array<std::int32_t, 7> _coinBonus{100, 400, 1000, 1500, 2000, 2500, 3000};

private:
    void ShowCells();
    void GrantCannonTries(std::int32_t canonId);

    /// Today's reward is paid at most once per showing.
    bool _collected = true;
};

}  // namespace quenvale
