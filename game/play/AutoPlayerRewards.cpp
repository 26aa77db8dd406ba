// The autoplayer and the rewards that bring a player back: idle earnings, the daily reward, the
// daily missions, the ad daily reward; and the settings and rate-us dialogs it leaves alone.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/play/AutoPlayer.h"
#include "game/play/AutoPlayerSight.h"
#include "game/save/Preference.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyMission.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogRateUs.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/MenuUI.h"

namespace quenvale {

using autoplay::LooksPressable;
using autoplay::Usable;
using autoplay::VideoReady;

namespace {

// How long a tripling video may take to open before the player takes the plain amount.
constexpr float kVideoPatience = 2.0f;

// The script name goes in front of each message, so these lines carry the same tag as the player's
// other logs.
void Say(const std::string& what) { engine::Log::debug(std::string(AutoPlayer::_SCRIPT_NAME) + what); }

// The gift button has no ready flag that is read here: a running shake sequence is taken as the
// sign that the reward can be had.
bool Shaking(const ButtonShake& button) { return button.sequence.isActive(); }

}  // namespace

// Picks the menu button to press for a reward, or null when there is none. A tap already aimed at
// one of the two buttons is answered first, since the visited flags below would otherwise hide
// that button on the next call and drop the tap halfway. Missions come before the gift.
engine::Button* AutoPlayer::RewardToOpen(const MenuUI& menu) {
    auto* tapping = dynamic_cast<engine::Button*>(_tap.target.get());
    if (tapping && (tapping == menu.ButtonDailyMission.get() || tapping == menu.ButtonAdDailyReward.get()))
        return tapping;  // a tap under way finishes
    const engine::UiImage* dot = menu.ImageDot.get();
    if (!_missionsVisited && Usable(menu.ButtonDailyMission) && dot && dot->gameObject().activeInHierarchy()) {
        // Set on the choice, not on the dialog's opening: from here on the button is returned only
        // through the tap check above.
        _missionsVisited = true;
        Say("AtMenu(): a mission is done: opening the missions");
        return menu.ButtonDailyMission.get();
    }
    const ButtonShake* gift = menu.ButtonAdDailyReward.get();
    if (!_adDailyVisited && gift && gift->gameObject().activeInHierarchy() && Shaking(*gift)) {
        _adDailyVisited = true;
        Say("AtMenu(): the ad daily reward is ready: opening it");
        return menu.ButtonAdDailyReward.get();
    }
    return nullptr;
}

// Finds the dialog's real type by trying the casts in turn and passes it to its handler. True
// means the dialog is one of these, even if nothing was pressed in this call; false leaves it to
// the caller.
bool AutoPlayer::AnswerRewardDialog(Popup& dialog) {
    if (auto* idle = dynamic_cast<DialogIdleEarn*>(&dialog)) {
        OnIdleEarn(*idle);
    } else if (auto* daily = dynamic_cast<DialogDailyReward*>(&dialog)) {
        OnDailyReward(*daily);
    } else if (auto* missions = dynamic_cast<DialogDailyMission*>(&dialog)) {
        OnDailyMission(*missions);
    } else if (auto* adDaily = dynamic_cast<DialogAdDailyReward*>(&dialog)) {
        OnAdDailyReward(*adDaily);
    } else if (auto* setting = dynamic_cast<DialogSetting*>(&dialog)) {
        CloseWith(*setting, setting->ButtonClose);  // the settings are left as they are
    } else if (auto* rateUs = dynamic_cast<DialogRateUs*>(&dialog)) {
        CloseWith(*rateUs, rateUs->ButtonClose);  // no rating from a robot
    } else {
        return false;
    }
    return true;
}

// Called repeatedly while the dialog is open, with its progress kept in _videoAsked and _answered.
// It asks for the video first if one is loaded, then waits, and falls back to the plain collect
// button.
void AutoPlayer::OnIdleEarn(DialogIdleEarn& dialog) {
    if (_answered == &dialog) return;
    if (_videoAsked == &dialog) {
        // The video's reward closes the dialog; one that never opened leaves collect to press.
        _sinceVideoAsked += engine::Engine::current().runDeltaTime();
        // With steps of 0.5 s the first three calls after the tap return here; the fourth reaches
        // 2.0 and goes on to collect.
        if (_sinceVideoAsked < kVideoPatience) return;
    } else if (LooksPressable(dialog.ButtonX3) && VideoReady(dialog.AdController)) {
        // The marks are set only when TapButton() reports true; until then each call comes back
        // here and carries on with the tap.
        if (TapButton(*dialog.ButtonX3.get(), dialog.timeOpen())) {
            _videoAsked = &dialog;
            _sinceVideoAsked = 0.0f;
            Say("OnIdleEarn(): tripling " + std::to_string(dialog.CoinEarn()) + " coins with a video");
        }
        return;
    }
    if (Usable(dialog.ButtonCollect) && TapButton(*dialog.ButtonCollect.get(), dialog.timeOpen())) {
        _answered = &dialog;
        Say("OnIdleEarn(): collecting " + std::to_string(dialog.CoinEarn()) + " coins");
    }
}

void AutoPlayer::OnDailyReward(DialogDailyReward& dialog) {
    if (_answered == &dialog || !Usable(dialog.ButtonCollect)) return;
    if (TapButton(*dialog.ButtonCollect.get(), dialog.timeOpen())) {
        _answered = &dialog;
        // CurrentDay() counts from 0, so a value of 2 is logged as day 3.
        Say("OnDailyReward(): collecting day " + std::to_string(dialog.CurrentDay() + 1));
    }
}

// There is no check of _answered at the top, because one dialog may need several taps. Each call
// works on the first pressable button and returns, so closing is reached only when no row or
// milestone can be pressed.
void AutoPlayer::OnDailyMission(DialogDailyMission& dialog) {
    // Every row and milestone that looks collectable, one tap each, then close.
    for (const auto& row : dialog.MissionItems)
        if (const MissionItem* item = row.get(); item && LooksPressable(item->ButtonCollect)) {
            TapButton(*item->ButtonCollect.get(), dialog.timeOpen());
            return;
        }
    for (const engine::Ref<engine::Button>* milestone : {&dialog.Button2, &dialog.Button4})
        if (LooksPressable(*milestone)) {
            TapButton(*milestone->get(), dialog.timeOpen());
            return;
        }
    CloseWith(dialog, dialog.ButtonClose);
}

// Without a loaded video or a pressable button the dialog is simply closed. After a finished tap
// on the video button it is left alone.
void AutoPlayer::OnAdDailyReward(DialogAdDailyReward& dialog) {
    if (_answered == &dialog) return;
    if (LooksPressable(dialog.ButtonShowAd) && VideoReady(dialog.AdController)) {
        if (TapButton(*dialog.ButtonShowAd.get(), dialog.timeOpen())) {
            _answered = &dialog;  // the video's reward closes it
            Say("OnAdDailyReward(): watching the video");
        }
        return;
    }
    CloseWith(dialog, dialog.ButtonClose);
}

// Marks the dialog as answered once the tap is done, so later calls do not press its close button
// again.
void AutoPlayer::CloseWith(Popup& dialog, const engine::Ref<engine::Button>& close) {
    if (_answered == &dialog || !Usable(close)) return;
    if (TapButton(*close.get(), dialog.timeOpen())) _answered = &dialog;
}

}  // namespace quenvale
