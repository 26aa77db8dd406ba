// The local clock moved back or forward by days against a record stamped at another time: the
// game plays, pauses and quits without a crash and without a negative or overflowed amount.
//
// Two tables. kClockCases: the moment the run starts (as --now gives it) and how far from it the
// record's time stamps lie. kTimeAmounts: every amount the game derives from a time difference,
// read after the run with the range it must stay in. Code that turns a time difference into an
// amount (idle earnings, the daily reward) adds its rows to kTimeAmounts, and cases to
// kClockCases where its edges need them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "content/scenes/StageScenes.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/play/AutoPlayer.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogManager.h"
#include "tests/support/game/GameHarness.h"

namespace quenvale {
namespace {

constexpr int64_t kNoStamp = std::numeric_limits<int64_t>::min();  // the record keeps 0, "never"

struct ClockCase {
    const char* name;
    const char* now;       // the run's start, in the --now form
    int64_t stampDays;     // the record's time stamps, in days from `now` (clamped to the calendar)
};

void PrintTo(const ClockCase& row, std::ostream* out) { *out << row.name; }

const ClockCase kClockCases[] = {
    {"StampedNow", "2026-06-15T12:00:00", 0},
    {"StampedADayAgo", "2026-06-15T12:00:00", -1},
    {"StampedOverAYearAgo", "2026-06-15T12:00:00", -400},
    {"ClockSetBackADay", "2026-06-15T12:00:00", 1},
    {"ClockSetBackTwoDays", "2026-06-15T12:00:00", 2},
    {"ClockSetBackOverAYear", "2026-06-15T12:00:00", 400},
    {"NeverStamped", "2026-06-15T12:00:00", kNoStamp},
    {"ClockAtTheCalendarsStart", "0001-01-01T00:00:00", 739'000},
    {"ClockNearTheCalendarsEnd", "9999-12-31T23:58:00", -3'000'000},
    {"StampedAtTheCalendarsEnd", "2026-06-15T12:00:00", 4'000'000},
    {"StampedAtTheCalendarsStart", "2026-06-15T12:00:00", -1'000'000},
};

struct TimeAmount {
    const char* name;
    std::function<int64_t(const DataGame&)> read;
    int64_t least;
    int64_t most;
};

const TimeAmount kTimeAmounts[] = {
    {"LastOnlineTime", [](const DataGame& r) { return r.LastOnlineTime; }, engine::kMinTicks, engine::kMaxTicks},
    {"DailyRewardLastTime", [](const DataGame& r) { return r.DailyRewardLastTime; }, engine::kMinTicks,
     engine::kMaxTicks},
    {"LastTimeViewdDailyRewardAd", [](const DataGame& r) { return r.LastTimeViewdDailyRewardAd.Ticks; },
     engine::kMinTicks, engine::kMaxTicks},
    {"Coin", [](const DataGame& r) { return r.Coin; }, 0, std::numeric_limits<int32_t>::max()},
    {"DailyRewardCycleCount", [](const DataGame& r) { return r.DailyRewardCycleCount; }, 0, 6},
    {"NumOfViewdDailyRewardAd", [](const DataGame& r) { return r.NumOfViewdDailyRewardAd; }, 0, 5},
    {"LastDay", [](const DataGame& r) { return r.LastDay; }, 0, std::numeric_limits<int32_t>::max()},
};

int64_t stampFor(int64_t now, int64_t days) {
    if (days == kNoStamp) return 0;
    const double seconds = static_cast<double>(days) * 86'400.0;
    return engine::advanceTicks(now, seconds);
}

class ClockTableTest : public testing_support::GameHarness, public ::testing::WithParamInterface<ClockCase> {
protected:
    GameStartupConfig startupConfig() const override {
        GameStartupConfig config = GameHarness::startupConfig();
        config.engine.clock = engine::StartupConfig::clockStartingAt(startTicks());
        return config;
    }

    void SetUp() override {
        ASSERT_TRUE(engine::parseLocalDateTime(GetParam().now)) << GetParam().now;
        GameHarness::SetUp();
        stamp = stampFor(startTicks(), GetParam().stampDays);
        DataGame stamped;
        stamped.CurrentLevel = 3;
        stamped.Coin = 40;
        stamped.LastOnlineTime = stamp;
        stamped.DailyRewardLastTime = stamp;
        stamped.LastTimeViewdDailyRewardAd = DateTime{stamp, DateTimeKind::Local};
        ASSERT_TRUE(store->set("Quenvale", RecordXml::Write(stamped)));
        Preference::ForgetInstance();  // the run reads the stamped record
        loadScene(content::scenes::kFirstScene);
        for (int i = 0; i < 10 && ScreenManager::isLoadScreen; ++i) step();
        ASSERT_FALSE(ScreenManager::isLoadScreen) << "the play stage did not open";
    }

    int64_t startTicks() const { return *engine::parseLocalDateTime(GetParam().now); }

    DataGame storedRecord() const {
        const std::optional<std::string> text = store->get("Quenvale");
        EXPECT_TRUE(text.has_value());
        RecordReadResult read = RecordXml::Read(text.value_or(""));
        EXPECT_TRUE(read.Record.has_value()) << read.Problem;
        return read.Record.value_or(DataGame{});
    }

    void expectEveryAmountInRange(const DataGame& record, const char* when) const {
        for (const TimeAmount& amount : kTimeAmounts) {
            const int64_t value = amount.read(record);
            EXPECT_GE(value, amount.least) << amount.name << " " << when;
            EXPECT_LE(value, amount.most) << amount.name << " " << when;
        }
    }

    int64_t stamp = 0;
};

TEST_P(ClockTableTest, PlayPauseAndQuitKeepEveryTimeAmountInRange) {
    EXPECT_EQ(Preference::Instance().DataGame.CurrentLevel, 3) << "the stamped record was read";
    expectEveryAmountInRange(Preference::Instance().DataGame, "as loaded");

    AutoPlayer::Install();
    stepSeconds(20.0);
    world->sendApplicationPause(true);
    const int64_t pausedAt = engine::LocalClock::now();
    const DataGame paused = storedRecord();
    EXPECT_EQ(paused.LastOnlineTime, pausedAt) << "pausing stamps the clock's time, wherever it stands";
    expectEveryAmountInRange(paused, "after a pause");

    world->sendApplicationPause(false);
    stepSeconds(20.0);
    world->sendApplicationQuit();
    const DataGame quit = storedRecord();
    EXPECT_EQ(quit.LastOnlineTime, engine::LocalClock::now());
    EXPECT_GE(quit.LastOnlineTime, pausedAt) << "the run's own clock never goes back";
    expectEveryAmountInRange(quit, "after quitting");
    // A stamp is kept as read, or renewed with a time of this run (the daily reward shown, a
    // video watched, a clock set back restarting the wait): never moved anywhere else.
    const auto keptOrRenewed = [&](int64_t ticks) {
        return ticks == stamp || (ticks >= startTicks() && ticks <= quit.LastOnlineTime);
    };
    EXPECT_TRUE(keptOrRenewed(quit.DailyRewardLastTime)) << quit.DailyRewardLastTime;
    EXPECT_TRUE(keptOrRenewed(quit.LastTimeViewdDailyRewardAd.Ticks)) << quit.LastTimeViewdDailyRewardAd.Ticks;
}

// What the stage offers on opening, whichever way the clock moved: idle earnings only for time
// really away and never beyond the cap, the daily reward exactly when the stamp's date is not
// today's, and an ad daily reward that is Ready, or waiting the full five minutes again when
// the clock went back. Nothing is paid before a button is pressed.
TEST_P(ClockTableTest, TheRewardsOfferedFollowTheClockHonestly) {
    DialogManager& dialogs = *GameController::DialogManager;
    const ClockCase& row = GetParam();
    const bool away = stamp != 0 && row.stampDays < 0;  // a stamp at the calendar's start reads as "never"
    DialogIdleEarn* idle = dialogs.DialogIdleEarn();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->gameObject().activeSelf(), away);
    if (away) {
        EXPECT_GE(idle->CoinEarn(), 0);
        EXPECT_LE(idle->CoinEarn(), 40) << "the cap of the default upgrades";
    }
    const bool sameDate = row.stampDays == 0;
    DialogDailyReward* daily = dialogs.DialogDailyReward();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->gameObject().activeSelf(), !sameDate);
    EXPECT_EQ(Preference::Instance().DataGame.Coin, 40) << "nothing paid or taken by opening";

    DialogAdDailyReward* adDaily = dialogs.DialogAdDailyReward();
    ASSERT_NE(adDaily, nullptr);
    dialogs.HideAllDialog();
    stepSeconds(0.5);
    adDaily->Show();
    stepSeconds(0.5);
    const std::string timer = adDaily->TextTimerDialog->text;
    const bool clockWentBack = row.stampDays != kNoStamp && row.stampDays > 0;
    if (clockWentBack || sameDate)
        EXPECT_NE(timer, "Ready") << "waiting five minutes from the later of the stamp and now";
    else
        EXPECT_EQ(timer, "Ready");
    EXPECT_GE(Preference::Instance().DataGame.LastTimeViewdDailyRewardAd.Ticks, clockWentBack ? startTicks() : stamp);
}

// The analytics line of every event carries the clock's time as a date that exists.
TEST_P(ClockTableTest, EveryAnalyticsTimeIsARealDate) {
    AutoPlayer::Install();
    stepSeconds(20.0);
    world->sendApplicationQuit();
    std::ifstream events(dataDir / "analytics.jsonl");
    int lines = 0;
    for (std::string line; std::getline(events, line); ++lines) {
        const std::string key = "\"time\":\"";
        const size_t at = line.find(key);
        ASSERT_NE(at, std::string::npos) << line;
        const std::string time = line.substr(at + key.size(), 19);
        EXPECT_TRUE(engine::parseLocalDateTime(time)) << line;
    }
    EXPECT_GT(lines, 0);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockTableTest, ::testing::ValuesIn(kClockCases),
                         [](const ::testing::TestParamInfo<ClockCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quenvale
