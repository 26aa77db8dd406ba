#pragma once
#include <cstdint>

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

protected:
    std::int32_t _coinEarn = 0;
    float _pastSecondsFromPreviousAd = 0.0f;
    bool _isTimerActive = false;
    engine::Ref<engine::UiImage> _imageShowAdButton;
};

}  // namespace quenvale
