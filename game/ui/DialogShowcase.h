#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Text;
class UiImage;
}

namespace quenvale {

class Popup;
class RewardedAdController;
class SnapScrollRect;

/// The dialogs scene's page: shows a toast, opens a sample dialog, plays a rewarded video whose
/// reward counts up on screen, and shows the snap list with its page marked by dots. Its object
/// holds the video button.
class DialogShowcase : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[DialogShowcase] --> ";
    inline static const std::string TOAST_TEXT = "Hello from the dialogs!";
    inline static const std::string UNIT_NAME = "Dialogs scene ";

    engine::Ref<engine::Text> TextRewards;
    engine::Ref<Popup> SamplePopup;
    engine::Ref<SnapScrollRect> SnapList;
    engine::Ref<engine::Text> TextPage;
    /// One dot per page of the snap list, in page order.
    std::vector<engine::Ref<engine::UiImage>> PageDots;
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
    /// Marks the snap list's page (its Index is 0 for the first page down to -4 for the fifth).
    void ShowSnapPage();

    engine::Ref<RewardedAdController> _adController;
};

}  // namespace quenvale
