#include "game/ui/DialogShowcase.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/IAdManager.h"
#include "game/app/GameController.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Popup.h"
#include "game/ui/Toast.h"

namespace quenvale {

void DialogShowcase::Start() {
    BaseController::Start();
    ShowRewards();
    AdsController* ads = GameController::AdsController.get();
    if (!ads || !ads->AdManager) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + "Start(): no ads facade, the video button stays loading");
        return;
    }
    engine::Ref<DialogShowcase> self(this);
    _adController = RewardedAdController::Create(gameObject(), ads->AdManager->AdData().RewardedVideoTest(), UNIT_NAME,
                                                 [self] {
                                                     if (DialogShowcase* page = self.get()) page->OnEarnedReward();
                                                 });
}

void DialogShowcase::ShowToast() {
    if (DialogManager* dialogs = GameController::DialogManager.get())
        if (quenvale::Toast* toast = dialogs->Toast()) toast->Show(TOAST_TEXT);
}

void DialogShowcase::OpenSamplePopup() {
    if (Popup* popup = SamplePopup.get()) popup->Show();
}

void DialogShowcase::WatchVideo() {
    if (RewardedAdController* controller = _adController.get()) controller->Show();
}

void DialogShowcase::OnEarnedReward() {
    ++Rewards;
    ShowRewards();
}

void DialogShowcase::ShowRewards() {
    if (engine::Text* text = TextRewards.get()) text->text = "REWARDS " + std::to_string(Rewards);
}

}  // namespace quenvale
