#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// Up to five rewarded videos a day, five minutes apart, each paying more than the last.
class DialogAdDailyReward : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogAdDailyReward] --> ";
    static constexpr std::int32_t DAILY_AD_RESTRICT_NUM = 5;
    static constexpr std::int32_t DAILY_AD_INTERVAL_MIN = 5;

    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Text> TextNumOfViewedDailyAd;
    engine::Ref<engine::Text> TextTimerDialog;
    engine::Ref<engine::Button> ButtonShowAd;
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<RewardedAdController> AdController;

    /// Whole seconds from `last` to `now`, truncated; negative when the clock went back. Stamps
    /// beyond the calendar count from its ends and the result stops at the 32-bit limits.
    static std::int32_t WholeSecondsBetween(std::int64_t last, std::int64_t now);
    /// The same in fractional minutes.
    static double MinutesBetween(std::int64_t last, std::int64_t now);
    /// The amount the next video pays after `viewed` videos today. With the day's videos all
    /// watched (or a count no day can have) it is what the first video of a day pays.
    static std::int32_t VideoReward(float coinUpgradeSpeed, float coinUpgradePower, float firePower,
                                    std::int32_t viewed);

    /// Keeps the video button's image.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Show() override;
    /// Waiting (a countdown), Ready, or done for today, from the record and the clock.
    void CheckTimerState();
    void EnabledShowAdButton(bool enabled);
    /// The video was watched to its end: pays the amount on offer and counts the video.
    void OnEarnedReward();
    void Update() override;
    void LateUpdate() override;

protected:
    std::int32_t _coinEarn = 0;
    float _pastSecondsFromPreviousAd = 0.0f;
    bool _isTimerActive = false;
    engine::Ref<engine::UiImage> _imageShowAdButton;

private:
    void ShowTimerText(const std::string& text);

    bool _showAdEnabled = false;
};

}  // namespace quenvale
