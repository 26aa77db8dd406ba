/*
 * Offers coins for the time since the player was last seen and pays them once, either plain or
 * tripled after a rewarded video. Show works out the amount from the save data, keeps it in
 * _coinEarn and clears _paid; OnCollect and OnEarnedReward both end in Pay, which sets _paid
 * again. OnX3 only starts the video, and its reward comes back through the callback registered in
 * OnEnable.
 */
#include "game/ui/DialogIdleEarn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/app/GameController.h"
#include "game/save/Preference.h"
#include "game/ui/CoinPayout.h"

namespace quenvale {
namespace {

const std::string kUnitName = "Dialog idle earn ";
constexpr double kSecondsPerCoin = 300.0;
constexpr int kTripled = 3;

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(DialogIdleEarn::_SCRIPT_NAME) + method + "(): " + message);
}

/// Truncates toward zero into [0, INT32_MAX]; NaN gives 0.
std::int32_t truncatedAmount(double value) {
    // Written as a negated test because a comparison with NaN is false; value <= 0.0 would let NaN
    // through to the cast.
    if (!(value > 0.0)) return 0;
    constexpr double kMost = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Converting a double beyond the integer range is undefined behaviour, so large values are cut
    // off before the cast.
    return value >= kMost ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(value);
}

}  // namespace

double DialogIdleEarn::SecondsAway(std::int64_t lastOnline, std::int64_t now) {
    // Clamped, both lie in the calendar, so the difference cannot overflow.
    const std::int64_t ticks = engine::clampTicks(now) - engine::clampTicks(lastOnline);
    return static_cast<double>(ticks) / static_cast<double>(engine::kTicksPerSecond);
}

std::int32_t DialogIdleEarn::CoinEarnFor(double secondsAway, std::int32_t currentLevel, float coinUpgradeSpeed,
                                         float coinUpgradePower, float firePower) {
    // An hour away at level index 2 gives 3600 / 300 * 3 = 36 coins. Adding 1.0 keeps the sum in
    // double, so even the largest level cannot overflow.
    const std::int32_t earned = truncatedAmount(secondsAway / kSecondsPerCoin * (currentLevel + 1.0));
    // Speed 2 and power 3 with fire power 4 make a cap of 20, so of 36 earned coins 20 are
    // offered.
    const float invested = (coinUpgradeSpeed + coinUpgradePower) * firePower;
    // A damaged record's negative or NaN product caps the amount at nothing rather than below it.
    const float cap = invested > 0.0f ? std::min(invested, MAX_COIN_EARN) : 0.0f;
    // Large amounts may lose precision as floats, but the cap of at most 5000 decides the result
    // there.
    return static_cast<std::int32_t>(std::min(static_cast<float>(earned), cap));
}

void DialogIdleEarn::OnEnable() {
    Popup::OnEnable();
    engine::Ref<DialogIdleEarn> self(this);
    RewardedAdController::KeepLoaded(
        AdController, gameObject(), &Ostrel::AdData::RewardedVideoDialogIdleEarn, kUnitName,
        [self] {
            if (DialogIdleEarn* dialog = self.get()) dialog->OnEarnedReward();
        },
        std::string(_SCRIPT_NAME) + "OnEnable(): ", "the x3 video stays unavailable");
}

void DialogIdleEarn::Start() {
    Popup::Start();
    engine::Ref<DialogIdleEarn> self(this);
    if (engine::Button* button = ButtonCollect.get())
        button->onClick.addListener([self] {
            if (DialogIdleEarn* dialog = self.get()) dialog->OnCollect();
        });
    if (engine::Button* button = ButtonX3.get())
        button->onClick.addListener([self] {
            if (DialogIdleEarn* dialog = self.get()) dialog->OnX3();
        });
    // Closing bypasses Pay, and Show has already restarted the clock, so the amount does not come
    // back at the next showing.
    if (engine::Button* button = ButtonClose.get())
        button->onClick.addListener([self] {
            if (DialogIdleEarn* dialog = self.get()) dialog->Hide();
        });
}

void DialogIdleEarn::Show() {
    Popup::Show();
    DataGame& data = Preference::Instance().DataGame;
    const std::int64_t now = engine::LocalClock::now();
    // Must be computed before LastOnlineTime is overwritten below, or the time away would be zero.
    const double away = SecondsAway(data.LastOnlineTime, now);
    // IDLE_SECONDS is not consulted here; a short absence is simply offered little, 60 seconds at
    // level index 0 giving 0 coins.
    _coinEarn = CoinEarnFor(away, data.CurrentLevel, data.CoinUpgradeSpeed, data.CoinUpgradePower, data.FirePower);
    _paid = false;
    if (engine::Text* text = TextCoin.get()) text->text = std::to_string(_coinEarn);
    data.LastOnlineTime = now;
    Log("Show", std::to_string(away) + " s away, offering " + std::to_string(_coinEarn));
}

void DialogIdleEarn::OnCollect() {
    // The dialog may still be sliding out when a second press arrives; it gets as far as Pay and
    // stops at _paid.
    Hide();
    Pay(_coinEarn, "MainMenu", "IdleEarn");
}

void DialogIdleEarn::OnX3() {
    if (RewardedAdController* controller = AdController.get()) controller->Show();
}

void DialogIdleEarn::OnEarnedReward() {
    // Only a video started from this showing pays, and only if the amount was not taken already.
    if (!gameObject().activeSelf() || _paid) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + "OnEarnedReward(): nothing is on offer, nothing is paid");
        return;
    }
    Hide();
    // At most 5000 x 3, well inside the range.
    Pay(kTripled * _coinEarn, "Advertisement", "IdleEarnX3");
}

void DialogIdleEarn::Pay(std::int32_t coin, const char* itemType, const char* itemId) {
    if (_paid) return;
    _paid = true;
    PayCoins(coin, itemType, itemId);
}

}  // namespace quenvale
