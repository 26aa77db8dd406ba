#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Text;
}

namespace quenvale {

class Popup;
class RewardedAdController;

/// The dialogs scene's page: shows a toast, opens a sample dialog and plays a rewarded video
/// whose reward counts up on screen. Its object holds the video button.
class DialogShowcase : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogShowcase] --> ";
    inline static const std::string TOAST_TEXT = "Hello from the dialogs!";
    inline static const std::string UNIT_NAME = "Dialogs scene ";

    engine::Ref<engine::Text> TextRewards;
    engine::Ref<Popup> SamplePopup;
    /// Rewards handed over so far.
    int Rewards = 0;

    /// Makes the rewarded-video controller (on the test placement) for the video button.
    void Start() override;

    void ShowToast();
    void OpenSamplePopup();
    void WatchVideo();
    RewardedAdController* AdController() const { return _adController.get(); }

private:
    void OnEarnedReward();
    void ShowRewards();

    engine::Ref<RewardedAdController> _adController;
};

}  // namespace quenvale
