/*
 * Offers rewarded videos for coins, limited by a daily count and a wait between them. The count
 * and the time of the last video live in the save record, and CheckTimerState turns them into a
 * state: done for today, waiting or ready. While waiting, Update counts with frame time and hands
 * back to CheckTimerState when the wait is over. Show fixes the amount on offer, and
 * OnEarnedReward later pays that amount and updates the record, so Show has to come first.
 */
#include "game/ui/DialogAdDailyReward.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/app/GameController.h"
#include "game/common/NumberCast.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsItemIds.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/CoinPayout.h"
#include "game/ui/MenuUI.h"

namespace quenvale {
namespace {

const std::string kUnitName = "Dialog ad daily reward ";
// 5 minutes give 300 seconds.
constexpr float kIntervalSeconds = DialogAdDailyReward::DAILY_AD_INTERVAL_MIN * 60.0f;
constexpr float kBaseCap = 5000.0f;
constexpr float kEnabledAlpha = 1.0f;
constexpr float kDisabledAlpha = 0.3f;

DataGame& Data() { return Preference::Instance().DataGame; }

std::int64_t Now() { return engine::LocalClock::now(); }

// Gives null when there is no current play, no menu or no button, so callers test the result.
ButtonShake* MenuGiftButton() {
    PlayController* play = PlayController::Current();
    MenuUI* menu = play ? play->MenuUI.get() : nullptr;
    return menu ? menu->ButtonAdDailyReward.get() : nullptr;
}

}  // namespace

// The division truncates towards zero, so a clock set back by less than a second gives 0 and does
// not count as negative.
std::int32_t DialogAdDailyReward::WholeSecondsBetween(std::int64_t last, std::int64_t now) {
    // Both inside the calendar, so the difference cannot overflow.
    const std::int64_t seconds = (engine::clampTicks(now) - engine::clampTicks(last)) / engine::kTicksPerSecond;
    // 32 bits of seconds reach about 68 years. A longer gap stops at the limit instead of wrapping
    // round to the opposite sign.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

double DialogAdDailyReward::MinutesBetween(std::int64_t last, std::int64_t now) {
    const std::int64_t ticks = engine::clampTicks(now) - engine::clampTicks(last);
    return static_cast<double>(ticks) / static_cast<double>(engine::kTicksPerMinute);
}

// The base is divided by the number of videos left, so the payout grows through the day. With
// speed 10, power 20 and fire power 10 the base is 300: the first video pays 300 / 5 = 60, the
// fourth 150 and the fifth 300.
std::int32_t DialogAdDailyReward::VideoReward(float coinUpgradeSpeed, float coinUpgradePower, float firePower,
                                              std::int32_t viewed) {
    // The cap applies before the division, so at the cap the five videos pay 1000, 1250, 1666,
    // 2500 and 5000.
    const float base = std::min((coinUpgradePower + coinUpgradeSpeed) * firePower, kBaseCap);
    const bool countable = viewed >= 0 && viewed < DAILY_AD_RESTRICT_NUM;
    // An uncountable `viewed` is taken as 0, which keeps the divisor between 1 and 5 and never
    // zero.
    const float divisor = static_cast<float>(DAILY_AD_RESTRICT_NUM - (countable ? viewed : 0));
    return std::max(truncateToInt32(base / divisor), 0);
}

void DialogAdDailyReward::Awake() {
    Popup::Awake();
    if (engine::Button* button = ButtonShowAd.get()) _imageShowAdButton = button->gameObject().getComponent<engine::UiImage>();
}

void DialogAdDailyReward::OnEnable() {
    Popup::OnEnable();
    // The callback may arrive after this dialog is gone, so it holds a Ref and tests it rather
    // than capturing `this`.
    engine::Ref<DialogAdDailyReward> self(this);
    RewardedAdController::KeepLoaded(
        AdController, gameObject(), &Ostrel::AdData::RewardedVideoDialogAdDailyReward, kUnitName,
        [self] {
            if (DialogAdDailyReward* dialog = self.get()) dialog->OnEarnedReward();
        },
        std::string(_SCRIPT_NAME) + "OnEnable(): ", "the daily videos stay unavailable");
    // The record and the clock may have moved on since the dialog was last enabled, so the state
    // is worked out afresh.
    CheckTimerState();
}

void DialogAdDailyReward::Start() {
    Popup::Start();
    engine::Ref<DialogAdDailyReward> self(this);
    if (engine::Button* button = ButtonClose.get())
        button->onClick.addListener([self] {
            if (DialogAdDailyReward* dialog = self.get()) dialog->Hide();
        });
    if (engine::Button* button = ButtonShowAd.get())
        button->onClick.addListener([self] {
            if (DialogAdDailyReward* dialog = self.get())
                if (RewardedAdController* controller = dialog->AdController.get()) controller->Show();
        });
    CheckTimerState();
}

void DialogAdDailyReward::Show() {
    const std::int32_t viewed = Data().NumOfViewdDailyRewardAd;
    // Reaching the limit is only logged. The popup still opens, reading "5 / 5", and
    // OnEarnedReward refuses to pay.
    if (viewed > DAILY_AD_RESTRICT_NUM - 1)
        engine::Log::error(std::string(_SCRIPT_NAME) + "Show(): You want to show daily reward ad more than " +
                           std::to_string(DAILY_AD_RESTRICT_NUM) + " time");
    Popup::Show();
    const DataGame& data = Data();
    // Kept until the reward arrives, so the player is paid the amount shown here even if the
    // upgrades change in between.
    _coinEarn = VideoReward(data.CoinUpgradeSpeed, data.CoinUpgradePower, data.FirePower, viewed);
    if (engine::Text* text = TextCoin.get()) text->text = std::to_string(_coinEarn);
    if (engine::Text* text = TextNumOfViewedDailyAd.get())
        text->text = std::to_string(viewed) + " / " + std::to_string(DAILY_AD_RESTRICT_NUM);
}

void DialogAdDailyReward::CheckTimerState() {
    DataGame& data = Data();
    // The count is tested before the clock, so no length of waiting makes a sixth video ready.
    if (data.NumOfViewdDailyRewardAd >= DAILY_AD_RESTRICT_NUM) {
        _isTimerActive = false;
        ShowTimerText("Come Back Tomorrow");
        EnabledShowAdButton(false);
        return;
    }
    std::int32_t seconds = WholeSecondsBetween(data.LastTimeViewdDailyRewardAd.Ticks, Now());
    if (seconds < 0) {
        // The clock went back: the wait starts again from now rather than from a time to come.
        data.LastTimeViewdDailyRewardAd = DateTime{Now(), DateTimeKind::Local};
        engine::Log::warning(std::string(_SCRIPT_NAME) + "CheckTimerState(): Duration of daily ad reward timer is negative!: " +
                             std::to_string(seconds));
        Preference::Instance().SaveSoon();
        // Measured again from the new stamp, this is about 0, so the full 300 seconds lie ahead.
        seconds = WholeSecondsBetween(data.LastTimeViewdDailyRewardAd.Ticks, Now());
    }
    _pastSecondsFromPreviousAd = static_cast<float>(seconds);
    // At 299 seconds the dialog still waits; at 300 it is ready. The countdown text is left to
    // Update, which runs its timer only while _isTimerActive is set.
    if (_pastSecondsFromPreviousAd < kIntervalSeconds) {
        _isTimerActive = true;
        EnabledShowAdButton(false);
        return;
    }
    _isTimerActive = false;
    ShowTimerText("Ready");
    // The menu's gift button shakes from here until OnEarnedReward stops it.
    if (ButtonShake* gift = MenuGiftButton()) gift->StartShaking();
    EnabledShowAdButton(true);
}

void DialogAdDailyReward::Update() {
    Popup::Update();
    if (!_isTimerActive) return;
    // Frame time only drives the display. The clock decides: if it has not reached 300 seconds
    // yet, CheckTimerState resumes the countdown from the clock's value.
    if (_pastSecondsFromPreviousAd >= kIntervalSeconds) {
        CheckTimerState();
        return;
    }
    // Rounded to the nearest second, then split without padding: 75.4 seconds left show as "1 :
    // 15" and 65 as "1 : 5".
    const int left = static_cast<int>(std::nearbyint(kIntervalSeconds - _pastSecondsFromPreviousAd));
    ShowTimerText(std::to_string(left / 60) + " : " + std::to_string(left % 60));
    _pastSecondsFromPreviousAd += engine::Time::deltaTime();
}

void DialogAdDailyReward::EnabledShowAdButton(bool enabled) {
    // Remembered because LateUpdate sets the opacity again from it.
    _showAdEnabled = enabled;
    if (engine::Button* button = ButtonShowAd.get()) button->setInteractable(enabled);
    if (engine::UiImage* image = _imageShowAdButton.get()) image->color.a = enabled ? kEnabledAlpha : kDisabledAlpha;
}

void DialogAdDailyReward::LateUpdate() {
    Popup::LateUpdate();
    // The video button's loading look tints the same image; its opacity stays this dialog's.
    if (engine::UiImage* image = _imageShowAdButton.get()) image->color.a = _showAdEnabled ? kEnabledAlpha : kDisabledAlpha;
}

void DialogAdDailyReward::OnEarnedReward() {
    DataGame& data = Data();
    // Checked again because the reward comes from the ad controller, not from the button that
    // CheckTimerState disables.
    if (data.NumOfViewdDailyRewardAd >= DAILY_AD_RESTRICT_NUM) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + "OnEarnedReward(): the day's videos are all watched, nothing is paid");
        return;
    }
    Hide();
    // Pays the amount fixed by Show. Raising the count afterwards affects only the next offer.
    PayCoins(_coinEarn, SourceAdItemId::ItemType, SourceAdItemId::AdDailyReward);
    if (ButtonShake* gift = MenuGiftButton()) gift->StopShaking();
    data.NumOfViewdDailyRewardAd += 1;
    // Starts the next wait; the following CheckTimerState measures from this stamp.
    data.LastTimeViewdDailyRewardAd = DateTime{Now(), DateTimeKind::Local};
    Preference::Instance().SaveSoon();
}

void DialogAdDailyReward::ShowTimerText(const std::string& text) {
    if (engine::Text* shown = TextTimerDialog.get()) shown->text = text;
}

}  // namespace quenvale
