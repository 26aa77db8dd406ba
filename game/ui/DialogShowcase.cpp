/*
 * Drives a page that tries out a toast, a popup, a rewarded video and a snap list. Start draws the
 * reward count and the page marks, registers for the list's callback and creates the video
 * controller. After that each earned reward raises the count and redraws it, and each callback
 * from the list redraws the page text and dots.
 */
#include "game/ui/DialogShowcase.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/app/GameController.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Popup.h"
#include "game/ui/SnapScrollRect.h"
#include "game/ui/Toast.h"

namespace quenvale {

void DialogShowcase::Start() {
    BaseController::Start();
    ShowRewards();
    engine::Ref<DialogShowcase> showcaseRef(this);
    if (SnapScrollRect* list = SnapList.get())
        list->SetEndCallBack([showcaseRef] {
            if (DialogShowcase* showcase = showcaseRef.get()) showcase->ShowSnapPage();
        });
    // Called once directly, so the text and dots are right before the list first calls back.
    ShowSnapPage();
    engine::Ref<DialogShowcase> self(this);
    _adController = RewardedAdController::CreateFor(
        gameObject(), &Ostrel::AdData::RewardedVideoTest, UNIT_NAME,
        [self] {
            if (DialogShowcase* page = self.get()) page->OnEarnedReward();
        },
        std::string(_SCRIPT_NAME) + "Start(): ", "the video button stays loading");
}

void DialogShowcase::ShowToast() {
    if (DialogManager* dialogs = GameController::DialogManager.get())
        if (quenvale::Toast* toast = dialogs->Toast()) toast->Show(TOAST_TEXT);
}

void DialogShowcase::OpenSamplePopup() {
    if (Popup* popup = SamplePopup.get()) popup->Show();
}

void DialogShowcase::WatchVideo() {
    // The count does not change here, only when the controller reports the reward.
    if (RewardedAdController* controller = _adController.get()) controller->Show();
}

void DialogShowcase::OnEarnedReward() {
    ++Rewards;
    ShowRewards();
}

void DialogShowcase::ShowRewards() {
    if (engine::Text* text = TextRewards.get()) text->text = "REWARDS " + std::to_string(Rewards);
}

void DialogShowcase::ShowSnapPage() {
    SnapScrollRect* list = SnapList.get();
    if (!list) return;
    // Index runs downwards from 0, so it is negated: -2 gives page 2, shown as "PAGE 3" with the
    // third dot lit.
    const int page = -list->Index;
    if (engine::Text* text = TextPage.get())
        text->text = "PAGE " + std::to_string(page + 1) + " / " + std::to_string(SnapScrollRect::PAGE_COUNT);
    // All dots are recoloured each time, which also dims the one that was lit before.
    for (std::size_t i = 0; i < PageDots.size(); ++i)
        if (engine::UiImage* dot = PageDots[i].get())
            dot->color = static_cast<int>(i) == page ? engine::Color::white() : engine::Color::white().withAlpha(0.35f);
}

}  // namespace quenvale
