#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "game/app/GameController.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogManager.h"
#include "tests/support/game/PlayHarness.h"

// The built-in player coming back to the game: what it is offered at the menu and what it takes.

namespace {

using quenvale::Game_Status;

constexpr std::int64_t kTicksPerHour = 36'000'000'000;

class AutoPlayerRewardsTest : public testing_support::PlayHarness {
protected:
    void beforeFirstScene() override { ASSERT_TRUE(store->set("Quenvale", quenvale::RecordXml::Write(record))); }
    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }
    static bool open(const quenvale::Popup* dialog) { return dialog && dialog->gameObject().activeInHierarchy(); }
    /// Plays until the first run has ended and the menu has opened again (which sends the
    /// payouts cached on the way to analytics).
    void playTheFirstRun() {
        bool started = false;
        for (int frame = 0; frame < 300 * 60; ++frame) {
            step();
            started = started || play().GameStatus == Game_Status::PLAYING;
            if (started && play().GameStatus == Game_Status::START) return;
        }
        ADD_FAILURE() << "the first run did not end";
    }
    /// Whether analytics saw coins come from `itemType` / `itemId`, of `amount` when given.
    bool paid(const std::string& itemType, const std::string& itemId, int amount = -1) const {
        std::istringstream lines(analyticsText());
        const std::string item = "\"itemType\":\"" + itemType + "\",\"itemId\":\"" + itemId + "\"";
        const std::string coins = "\"amount\":" + std::to_string(amount) + ",";
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"flow\":\"source\"") != std::string::npos && line.find(item) != std::string::npos &&
                (amount < 0 || line.find(coins) != std::string::npos))
                return true;
        return false;
    }

    quenvale::DataGame record;
};

class BackAfterFourHours : public AutoPlayerRewardsTest {
protected:
    BackAfterFourHours() { record.LastOnlineTime = kStartTicks - 4 * kTicksPerHour; }
};

// Four hours away at level index 0 earn 48, capped at 40 by the default upgrades, 120 with the
// video; a record that never had a daily reward gets day 1, 100 coins. Both open at once, the
// daily reward over the idle earnings; the player collects both, watches the ad daily reward
// its menu button shakes for, and plays.
TEST_F(BackAfterFourHours, CollectsTheTripledIdleEarningsAndTheFirstDailyReward) {
    quenvale::DialogManager& dialogs = *quenvale::GameController::DialogManager;
    ASSERT_TRUE(open(dialogs.DialogIdleEarn()));
    EXPECT_EQ(dialogs.DialogIdleEarn()->CoinEarn(), 40);
    ASSERT_TRUE(open(dialogs.DialogDailyReward()));
    EXPECT_EQ(dialogs.DialogDailyReward()->CurrentDay(), 0);

    quenvale::AutoPlayer::Install();
    playTheFirstRun();
    EXPECT_TRUE(paid("MainMenu", "DailyReward", 100));
    EXPECT_TRUE(paid("Advertisement", "IdleEarnX3", 120));
    EXPECT_FALSE(paid("MainMenu", "IdleEarn")) << "taken once, with the video";
    EXPECT_TRUE(paid("Advertisement", "AdDailyReward")) << "a fresh record's ad daily reward is ready";
    EXPECT_EQ(data().DailyRewardCycleCount, 1);
    EXPECT_EQ(data().NumOfViewdDailyRewardAd, 1);
}

class ClockSetBackTwoDays : public AutoPlayerRewardsTest {
protected:
    ClockSetBackTwoDays() {
        record.CurrentLevel = 6;
        record.Coin = 777;
        record.LastOnlineTime = kStartTicks + 48 * kTicksPerHour;
        record.DailyRewardLastTime = kStartTicks + 48 * kTicksPerHour;
        record.DailyRewardCycleCount = 2;
    }
};

// A record stamped two days ahead of the clock: no idle earnings; the daily reward's date differs
// from today's, so day 3 is offered as its rule says; nothing the record held is lost.
TEST_F(ClockSetBackTwoDays, PaysNoIdleEarningsAndLosesNothing) {
    quenvale::DialogManager& dialogs = *quenvale::GameController::DialogManager;
    EXPECT_FALSE(open(dialogs.DialogIdleEarn()));
    ASSERT_TRUE(open(dialogs.DialogDailyReward()));
    EXPECT_EQ(dialogs.DialogDailyReward()->CurrentDay(), 2);
    EXPECT_EQ(data().CurrentLevel, 6);
    EXPECT_EQ(data().Coin, 777);
}

}  // namespace
