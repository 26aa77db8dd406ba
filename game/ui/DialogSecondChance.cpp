/*
 * Runs a timed offer to continue a lost run. Each showing restarts the countdown, and the offer
 * then ends in one of two ways: the reward callback continues the run, or Update ends it when the
 * time is up. Both outcomes test and set _end, so whichever comes first keeps the other from
 * acting, and both hide the dialog before they call the current PlayController.
 */
#include "game/ui/DialogSecondChance.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"

namespace quenvale {
namespace {

constexpr float kCountdownSeconds = 5.0f;
const std::string kUnitName = "Dialog second chance ";

/// Which run the offer is about, as the player sees it: "level 7" or "survival at level 12".
std::string RunName() {
    const PlayController* play = PlayController::Current();
    // CurrentLevel counts from 0, so 6 reads as "level 7". Widening it to 64 bits before the + 1
    // keeps the sum from overflowing.
    const std::string level = "level " + std::to_string(std::int64_t{Preference::Instance().DataGame.CurrentLevel} + 1);
    return play && play->SurvivalMode ? "survival at " + level : level;
}

void Log(const std::string& method, const std::string& message) {
    engine::Log::debug(std::string(DialogSecondChance::_SCRIPT_NAME) + method + "(): " + message);
}

}  // namespace

void DialogSecondChance::Awake() {
    Popup::Awake();
    // A controller that is already set is kept rather than replaced by a second one.
    if (AdController) return;
    engine::Ref<DialogSecondChance> self(this);
    AdController = RewardedAdController::CreateFor(
        gameObject(), &Ostrel::AdData::RewardedVideoDialogSecondChance, kUnitName,
        [self] {
            if (DialogSecondChance* dialog = self.get()) dialog->OnEarnedReward();
        },
        std::string(_SCRIPT_NAME) + "Awake(): ", "no second chance can be offered");
}

void DialogSecondChance::Start() {
    Popup::Start();
    engine::Ref<DialogSecondChance> self(this);
    if (engine::Button* button = ButtonSecondChance.get())
        button->onClick.addListener([self] {
            if (DialogSecondChance* dialog = self.get()) dialog->SecondChance();
        });
}

void DialogSecondChance::Show() {
    Popup::Show();
    Log("Show", "second chance offered in " + RunName());
    // Without this reset a second offer would start with the time and the _end left by the first,
    // and Update would return at once.
    _time = kCountdownSeconds;
    _end = false;
    // The first frame shows the truncated count, never the full five.
    if (engine::Text* text = TextTime.get()) text->text = std::to_string(static_cast<int>(kCountdownSeconds) - 1);
}

void DialogSecondChance::SecondChance() {
    // The run is not continued here; that waits until the controller calls OnEarnedReward.
    if (RewardedAdController* controller = AdController.get()) controller->Show();
}

void DialogSecondChance::OnEarnedReward() {
    // A countdown that ran out in the frame the video closed has already ended the run.
    if (_end) return;
    _end = true;
    Log("OnEarnedReward", "second chance taken in " + RunName());
    Hide();
    if (PlayController* play = PlayController::Current()) play->SecondChance();
}

void DialogSecondChance::Update() {
    if (_end) return;
    _time -= engine::Time::deltaTime();
    // The cast cuts off the fraction: 3.7 seconds left reads 3, and the whole last second reads 0.
    if (engine::Text* text = TextTime.get()) text->text = std::to_string(static_cast<int>(_time));
    if (_time > 0.0f) return;
    _end = true;
    _time = 0.0f;
    Log("Update", "second chance let go in " + RunName());
    Hide();
    if (PlayController* play = PlayController::Current()) play->GameOver();
}

}  // namespace quenvale
