/*
 * Shows the result of a lost run and takes the player back to the menu, with or without a rewarded
 * video. Show updates the best result in the save data and the coin tally held by PlayController;
 * OnContinue and OnEarnedReward then both call ContinueGameOver on the current stage. The video
 * path runs from OnX2Coin through the ad controller to OnEarnedReward, the callback handed over in
 * OnEnable, which starts an extra payout of that tally.
 */
#include "game/ui/DialogGameOver.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/MenuUI.h"
#include "game/ui/PlayUI.h"

namespace quenvale {
namespace {

const std::string kUnitName = "Dialog game over ";
/// From this level index on, going back to the menu offers an interstitial.
constexpr std::int32_t kInterstitialFromLevel = 2;

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.get()) shown->text = value;
}

std::string percent(std::int32_t value) { return std::to_string(value) + "%"; }

}  // namespace

void DialogGameOver::OnEnable() {
    Popup::OnEnable();
    engine::Ref<DialogGameOver> self(this);
    RewardedAdController::KeepLoaded(
        AdController, gameObject(), &Ostrel::AdData::RewardedVideoGameOverDialog, kUnitName,
        [self] {
            if (DialogGameOver* dialog = self.get()) dialog->OnEarnedReward();
        },
        std::string(_SCRIPT_NAME) + "OnEnable(): ", "the coin video stays unavailable");
}

void DialogGameOver::Start() {
    Popup::Start();
    engine::Ref<DialogGameOver> self(this);
    if (engine::Button* button = ButtonContinue.get())
        button->onClick.addListener([self] {
            if (DialogGameOver* dialog = self.get()) dialog->OnContinue();
        });
    if (engine::Button* button = ButtonX2Coin.get())
        button->onClick.addListener([self] {
            if (DialogGameOver* dialog = self.get()) dialog->OnX2Coin();
        });
}

void DialogGameOver::Show() {
    Popup::Show();
    PlayController* play = PlayController::Current();
    if (!play) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "Show(): no play stage, nothing to show");
        return;
    }
    DataGame& data = Preference::Instance().DataGame;
    // Without a PlayUI the score counts as 0, which cannot lower a positive stored best.
    const std::int32_t score = play->PlayUI ? play->PlayUI->Score : 0;
    // Survival mode compares Score with HighScore as a plain amount and returns before the level
    // bonus; otherwise the same field is read as a percentage.
    if (play->SurvivalMode) {
        data.HighScore = std::max(data.HighScore, score);
        setText(TextScore, FormatUtil::FormatMoneyDetail(score));
        setText(TextHightScore, FormatUtil::FormatMoneyDetail(data.HighScore));
        setText(TextCoin, FormatUtil::FormatMoneyDetail(play->CurrentCoin));
        return;
    }
    // Level index 0 adds 2 coins, index 3 adds 8. The sum is written back to the stage, so the
    // video payout includes it, and a second Show for the same run would add the bonus again.
    play->CurrentCoin += 2 * data.CurrentLevel + 2;
    data.HighPercent = std::max(data.HighPercent, score);
    setText(TextScore, percent(score));
    setText(TextHightScore, percent(data.HighPercent));
    setText(TextCoin, FormatUtil::FormatMoneyDetail(play->CurrentCoin));
}

void DialogGameOver::OnContinue() {
    Hide();
    if (PlayController* play = PlayController::Current()) play->ContinueGameOver();
    if (Preference::Instance().DataGame.CurrentLevel >= kInterstitialFromLevel)
        if (AdsController* ads = GameController::AdsController.get()) ads->ShowInterstitial();
}

void DialogGameOver::OnX2Coin() {
    if (RewardedAdController* controller = AdController.get()) controller->Show();
}

void DialogGameOver::OnEarnedReward() {
    // Only a video started from this showing pays; the run's tally must not be paid twice.
    if (!gameObject().activeSelf()) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + "OnEarnedReward(): the dialog is closed, nothing is paid");
        return;
    }
    Hide();
    PlayController* play = PlayController::Current();
    // Without a stage there is no tally to pay, but the dialog has closed all the same.
    if (!play) return;
    play->ContinueGameOver();
    // CurrentCoin is read after ContinueGameOver has returned, so that call must leave the tally
    // intact for this payout.
    if (quenvale::MenuUI* menu = play->MenuUI.get())
        menu->StartAddCoinEffect(play->CurrentCoin, "Advertisement", "GameOverX2");
}

}  // namespace quenvale
