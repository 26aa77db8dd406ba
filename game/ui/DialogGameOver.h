#pragma once
#include "engine/core/Object.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// The result of a lost run (percentage or score, the best, the run's coins), back to the menu
/// on continue, and a rewarded video that pays the run's coins once more.
class DialogGameOver : public Popup {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogGameOver] --> ";

    engine::Ref<RewardedAdController> AdController;
    engine::Ref<engine::Text> TextScore;
    engine::Ref<engine::Text> TextHightScore;
    engine::Ref<engine::Text> TextCoin;
    engine::Ref<engine::Button> ButtonContinue;
    engine::Ref<engine::Button> ButtonX2Coin;

    void OnEnable() override;
    void Start() override;
    void Show() override;
    void OnEarnedReward();
    /// ButtonContinue: back to the menu, with an interstitial from the third level on.
    void OnContinue();
    /// ButtonX2Coin: plays the video that pays the run's coins once more.
    void OnX2Coin();
};

}  // namespace quenvale
