#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// Pays a player who was away for more than ten minutes: coins for the time away, capped by what the player
/// has invested in upgrades, or three times that after a rewarded video.
class DialogIdleEarn : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogIdleEarn] --> ";

    engine::Ref<RewardedAdController> AdController;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Button> ButtonCollect;
    engine::Ref<engine::Button> ButtonX3;
    /// Closes without collecting: the amount is forfeited.
    engine::Ref<engine::Button> ButtonClose;

    /// Above this many seconds away the player is paid on return.
    static constexpr double IDLE_SECONDS = 600.0;
    /// The most the cap on the amount can reach.
    static constexpr float MAX_COIN_EARN = 5000.0f;

    /// The amount the last Show offered.
    std::int32_t CoinEarn() const { return _coinEarn; }

    /// Seconds from `lastOnline` to `now` (both local ticks, clamped to the calendar first), negative
    /// when the clock was set back.
    static double SecondsAway(std::int64_t lastOnline, std::int64_t now);
    /// One coin per five minutes away per level reached, never more than the cap that the upgrade
    /// investment sets (at most MAX_COIN_EARN), never below 0. Saturates rather than wrapping for any
    /// time away or damaged record.
    static std::int32_t CoinEarnFor(double secondsAway, std::int32_t currentLevel, float coinUpgradeSpeed,
                                    float coinUpgradePower, float firePower);

    void OnEnable() override;
    void Start() override;
    /// Computes and shows the amount for the time since the player was last seen, and restarts that clock.
    void Show() override;
    /// ButtonCollect: pays the amount.
    void OnCollect();
    /// ButtonX3: plays the video that pays three times the amount.
    void OnX3();
    void OnEarnedReward();

protected:
    std::int32_t _coinEarn = 0;

private:
    /// Pays at most once per showing, however often the buttons are pressed while it slides out.
    void Pay(std::int32_t coin, const char* itemType, const char* itemId);

    bool _paid = true;
};

}  // namespace quenvale
