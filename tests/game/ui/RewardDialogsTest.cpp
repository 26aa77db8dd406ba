// The dialogs that greet a returning player: the idle earnings and the seven-day calendar, opened
// by the play stage when it opens or the app resumes, and paid through the menu's coin flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogIdleEarn.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogShopCanon.h"
#include "game/weapons/CanonItem.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::DataGame;
using quenvale::DialogDailyReward;
using quenvale::DialogIdleEarn;
using quenvale::Game_Status;
using quenvale::GameController;

constexpr std::int64_t kSecond = engine::kTicksPerSecond;
constexpr std::int64_t kHour = engine::kTicksPerHour;
constexpr std::int64_t kDay = engine::kTicksPerDay;
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
/// The harness's clock start (checked in SetUp): 08:00 of its day.
constexpr std::int64_t kStart = 639'000'000'000'000'000;
// Midnight at the start of the harness's day. Arrival stamps on either side of it tell "shown
// today" from "shown yesterday".
constexpr std::int64_t kToday = kStart - 8 * kHour;

DataGame& data() { return quenvale::Preference::Instance().DataGame; }

// ---- The amount, as a table ----

struct Earning {
    const char* name;
    // Time away in seconds; negative when the last stamp lies ahead of the clock.
    double seconds;
    std::int32_t level;
    float speedPrice;
    float powerPrice;
    float firePower;
    std::int32_t coins;
};

// Each amount is the smaller of what was earned and a cap. Earned: one coin per full 300 s, times
// level index + 1, so 601 s gives 2, and 3600 s at index 4 gives 12 x 5 = 60. Cap: (speed price +
// power price) x fire power, at most 5000, so (100 + 150) x 2 = 500. Products beyond the int range
// end at the cap, and a negative or NaN factor gives 0.
const Earning kEarnings[] = {
    {"TwelveMinutes", 720, 0, 20, 20, 1, 2},
    {"JustOverTenMinutes", 601, 0, 20, 20, 1, 2},
    {"FourHoursCappedByTheDefaults", 4 * 3600, 0, 20, 20, 1, 40},
    {"LevelIndexFourEarnsFivePerFiveMinutes", 3600, 4, 1000, 1000, 1, 60},
    {"CapOfFirePowerTwoAndPrices100And150", 1e6, 0, 100, 150, 2, 500},
    {"HugePricesCapAt5000", 1e9, 20, 1e30f, 1e30f, 1, 5000},
    {"InfinitePricesCapAt5000", 1e9, 20, INFINITY, 20, 1, 5000},
    {"TheWholeCalendarAwaySaturates", 3.2e11, kMaxInt, 1e6f, 1e6f, 10, 5000},
    {"TheClockSetBackPaysNothing", -86400.0 * 365, 3, 20, 20, 1, 0},
    {"ANegativeLevelPaysNothing", 1e6, -50, 20, 20, 1, 0},
    {"NegativePricesPayNothing", 1e6, 0, -100, 20, 1, 0},
    {"ANanFirePowerPaysNothing", 1e6, 0, 20, 20, NAN, 0},
};

class IdleAmountTest : public ::testing::TestWithParam<Earning> {};

// Calls the static function directly, so these rows need no stage, record or clock.
TEST_P(IdleAmountTest, OneCoinPerFiveMinutesPerLevelUpToTheInvestedCapNeverNegative) {
    const Earning& row = GetParam();
    EXPECT_EQ(DialogIdleEarn::CoinEarnFor(row.seconds, row.level, row.speedPrice, row.powerPrice, row.firePower),
              row.coins);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, IdleAmountTest, ::testing::ValuesIn(kEarnings),
                         [](const auto& row) { return std::string(row.param.name); });

// The arguments are the earlier stamp, then the present one. Subtracting the two int64 extremes
// directly would overflow, so both are first clamped to the range 0 to kMaxTicks. A clock set back
// gives a negative result, which CoinEarnFor turns into 0 coins.
TEST(IdleSecondsAway, StampsAnywhereInOrOutsideTheCalendarGiveAFiniteDifference) {
    EXPECT_DOUBLE_EQ(DialogIdleEarn::SecondsAway(1'000 * kSecond, 1'601 * kSecond), 601.0);
    EXPECT_DOUBLE_EQ(DialogIdleEarn::SecondsAway(1'601 * kSecond, 1'000 * kSecond), -601.0);
    const double widest = DialogIdleEarn::SecondsAway(std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(std::isfinite(widest));
    EXPECT_DOUBLE_EQ(widest, static_cast<double>(engine::kMaxTicks) / kSecond) << "clamped to the calendar";
    EXPECT_LT(DialogIdleEarn::SecondsAway(engine::kMaxTicks, 0), 0.0);
}

// ---- The play stage ----

/// The real play stage, started from a record a fixture may give (else a player greeted today).
class RewardDialogsTest : public testing_support::PlayHarness {
protected:
    // Fixtures override this to choose the save the stage starts from; an empty result leaves the
    // harness's own record in place.
    virtual std::optional<DataGame> startRecord() const { return std::nullopt; }
    // The dialogs are decided as the stage opens, so the record has to be in the store before the
    // first scene. It goes in as XML, in the form of a real save.
    void beforeFirstScene() override {
        if (const std::optional<DataGame> record = startRecord()) {
            ASSERT_TRUE(store->set("Quenvale", quenvale::RecordXml::Write(*record)));
        }
    }
    void SetUp() override {
        // The arrival table is built from kStart at compile time. If the harness's clock began
        // elsewhere, every "today" and "ahead" in it would be wrong, so this is checked first.
        ASSERT_EQ(kStart, kStartTicks);
        PlayHarness::SetUp();
        idle = GameController::DialogManager->DialogIdleEarn();
        daily = GameController::DialogManager->DialogDailyReward();
        ASSERT_NE(idle, nullptr);
        ASSERT_NE(daily, nullptr);
        stepSeconds(0.5);  // whatever opened has finished opening
    }

    static bool isOpen(const quenvale::Popup& dialog) { return dialog.gameObject().activeSelf(); }
    // A reference that is not set counts as not shown.
    static bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

    /// The app goes to the background and comes back; `away` (ticks) is how long it seemed to be gone.
    void comeBackAfter(std::int64_t away) {
        // The clock itself is not moved; the stamp is. The pause stamps the present time, so the
        // shift has to come after it and before the resume that reads it: done earlier, it would
        // be overwritten. A negative `away` puts the stamp in the future, like a clock set back.
        world->sendApplicationPause(true);
        data().LastOnlineTime -= away;
        world->sendApplicationPause(false);
        stepSeconds(0.5);
    }
    /// The calendar as on a later day: the last showing moved back by `days`.
    void comeBackDaysLater(std::int64_t days) {
        // Moves only the calendar's stamp and passes no time away, so the calendar falls due
        // without the idle earnings.
        data().DailyRewardLastTime -= days * kDay;
        comeBackAfter(0);
    }
    // Balance checks after this rely on the wait, because the coins arrive with the flight and not
    // with the press.
    void collect(engine::Button& button) {
        tap(button);
        stepSeconds(3.0);  // the dialog slides out and the coins fly to the balance
    }
    // Gives the video up to 240 frames to load, then one more so that the dialog can react to it.
    // Returns false if it has not loaded by then.
    bool idleVideoLoaded() {
        for (int i = 0; i < 240 && !idle->AdController->IsAdLoaded(); ++i) step();
        step();
        return idle->AdController->IsAdLoaded();
    }

    DialogIdleEarn* idle = nullptr;
    DialogDailyReward* daily = nullptr;
};

/// A player with the default record who was last seen four hours ago and never had a daily reward.
class FourHoursAwayTest : public RewardDialogsTest {
protected:
    // Only the last-seen stamp differs from the defaults. The calendar's stamp keeps its default,
    // which is why the calendar is due as well.
    std::optional<DataGame> startRecord() const override {
        DataGame record;
        record.LastOnlineTime = kStartTicks - 4 * kHour;
        return record;
    }
};

// Both dialogs open at once, and the calendar lies above the idle earnings, so it is collected
// first to uncover the other button. The balance then grows by 100 and by 40, which makes 140.
TEST_F(FourHoursAwayTest, OpensOnTheIdleEarningsOfFortyAndTheFirstDaysHundredAndPaysBoth) {
    ASSERT_TRUE(isOpen(*idle));
    ASSERT_TRUE(isOpen(*daily));
    EXPECT_EQ(idle->CoinEarn(), 40) << "48 earned, capped at (20 + 20) x 1";
    EXPECT_EQ(idle->TextCoin->text, "40");
    EXPECT_GE(data().LastOnlineTime, kStartTicks) << "the clock restarts at Show";
    EXPECT_EQ(daily->CurrentDay(), 0);
    EXPECT_GT(daily->transform().siblingIndex(), idle->transform().siblingIndex()) << "the calendar on top";
    EXPECT_EQ(data().DailyRewardCycleCount, 1) << "the day is consumed once the calendar has opened";
    EXPECT_GE(data().DailyRewardLastTime, kStartTicks);

    EXPECT_TRUE(GameController::AdsController->BannerRequested()) << "asked for by the idle earnings";

    const std::int32_t before = data().Coin;
    collect(*daily->ButtonCollect);
    EXPECT_FALSE(isOpen(*daily));
    EXPECT_EQ(data().Coin, before + 100);
    tap(*daily->ButtonCollect);  // a late second press while nothing is on offer
    collect(*idle->ButtonCollect);
    EXPECT_FALSE(isOpen(*idle));
    EXPECT_EQ(data().Coin, before + 140);
    // These call the handlers directly, past the closed dialogs' buttons. The handlers themselves
    // have to refuse a second payment, as a late press or ad callback can still reach them.
    idle->OnCollect();  // pressed again as it slides out, or long after
    idle->OnEarnedReward();
    daily->OnCollect();
    stepSeconds(3.0);
    EXPECT_EQ(data().Coin, before + 140) << "each showing pays once";

    comeBackAfter(5 * 60 * kSecond);
    EXPECT_FALSE(isOpen(*idle)) << "five minutes away is not enough";
    EXPECT_FALSE(isOpen(*daily)) << "today's reward was had";
}

// The factor applies after the cap: 48 earned is cut to 40, and 40 x 3 = 120.
TEST_F(FourHoursAwayTest, TheVideoTriplesTheIdleEarningsToAHundredAndTwenty) {
    collect(*daily->ButtonCollect);
    ASSERT_TRUE(idleVideoLoaded());
    const std::int32_t before = data().Coin;
    tap(*idle->ButtonX3);
    // The ad may take a few frames to appear after the press; up to five are allowed before it is
    // watched.
    for (int i = 0; i < 5 && !sdk::adnetwork::AdNetwork::current().showing(); ++i) step();
    ASSERT_TRUE(watchAdToTheEnd());
    stepSeconds(3.0);
    EXPECT_EQ(data().Coin, before + 120);
    EXPECT_FALSE(isOpen(*idle)) << "the video's pause and resume are no time away";
    // Stands for a reward callback that arrives late, after the dialog has paid and closed.
    idle->OnEarnedReward();
    stepSeconds(3.0);
    EXPECT_EQ(data().Coin, before + 120) << "a closed dialog pays nothing";
}

struct Arrival {
    const char* name;
    std::int64_t lastOnline;  // 0: never seen
    std::int64_t dailyShown;  // 0: never shown
    std::int32_t cycle;
    bool idleOpens;
    // Read only when idleOpens is true.
    std::int32_t idleCoins;
    bool dailyOpens;
    // Index of the day from 0, read only when dailyOpens is true.
    std::int32_t dayShown;
};

// GoogleTest finds this through the type's namespace and uses it in failure messages; without it a
// row would print as raw bytes.
void PrintTo(const Arrival& row, std::ostream* out) { *out << row.name; }

// The calendar goes by the date, not by 24 hours: a showing at 23:59 yesterday is due again at
// 08:00, one at midnight today is not. A stamp in the future is also another date, so the calendar
// opens while the idle earnings stay shut. Stored cycles are brought into 0 to 6: 23 becomes 2, -1
// becomes 6 and the int maximum becomes 1. A stamp of 1 is a real time, unlike 0, and earns the
// cap of 40.
const Arrival kArrivals[] = {
    {"NewPlayer", 0, 0, 0, false, 0, true, 0},
    {"TenMinutesAndASecondPaysTwo", kStart - 601 * kSecond, kToday, 0, true, 2, false, 0},
    {"StampedTwoDaysAheadPaysNothing", kStart + 2 * kDay, kStart + 2 * kDay, 2, false, 0, true, 2},
    {"StampedAtTheCalendarsEnd", engine::kMaxTicks, engine::kMaxTicks, 5, false, 0, true, 5},
    {"StampedAtTheCalendarsStartSaturatesToTheCap", 1, 1, 6, true, 40, true, 6},
    {"ShownYesterdayAtOneMinuteToMidnight", 0, kToday - 60 * kSecond, 4, false, 0, true, 4},
    {"ShownAtMidnightToday", 0, kToday, 4, false, 0, false, 0},
    {"ADamagedCycleIsReadIntoTheWeek", 0, kToday - kDay, 7 * 3 + 2, false, 0, true, 2},
    {"ANegativeCycleIsReadIntoTheWeek", 0, kToday - kDay, -1, false, 0, true, 6},
    {"TheLargestCycleIsReadIntoTheWeek", 0, kToday - kDay, kMaxInt, false, 0, true, kMaxInt % 7},
};

class ArrivalTest : public RewardDialogsTest, public ::testing::WithParamInterface<Arrival> {
protected:
    // Coin and NumPlay hold recognisable values, so the test can tell fields left alone from
    // fields reset. The remaining fields keep their defaults, which fixes the idle cap at 40.
    std::optional<DataGame> startRecord() const override {
        DataGame record;
        record.Coin = 75;
        record.LastOnlineTime = GetParam().lastOnline;
        record.DailyRewardLastTime = GetParam().dailyShown;
        record.DailyRewardCycleCount = GetParam().cycle;
        record.NumPlay = 3;  // a mission under way
        return record;
    }
};

// Checks the record before any press: opening a dialog already restarts its stamp, while coins
// wait for the button. A dialog that stays shut must leave its stamp and cycle exactly as loaded,
// even when they are out of range.
TEST_P(ArrivalTest, TheStageOpensOnWhatIsDueAndKeepsEverythingElse) {
    const Arrival& row = GetParam();
    EXPECT_EQ(isOpen(*idle), row.idleOpens);
    EXPECT_EQ(isOpen(*daily), row.dailyOpens);
    EXPECT_EQ(data().Coin, 75) << "nothing is paid or lost before a press";
    if (row.idleOpens) {
        EXPECT_EQ(idle->CoinEarn(), row.idleCoins);
        EXPECT_GE(data().LastOnlineTime, kStart) << "restarted at Show";
    } else {
        EXPECT_EQ(data().LastOnlineTime, row.lastOnline) << "a stamp that pays nothing is left as it was";
    }
    if (row.dailyOpens) {
        EXPECT_EQ(daily->CurrentDay(), row.dayShown);
        // The stored cycle already points at the next day: showing day 2 leaves 3, and showing day
        // 6 wraps to 0.
        EXPECT_EQ(data().DailyRewardCycleCount, (row.dayShown + 1) % 7);
        EXPECT_GE(data().DailyRewardLastTime, kStart);
        EXPECT_EQ(data().NumPlay, 0) << "a new day's missions";
    } else {
        EXPECT_EQ(data().DailyRewardCycleCount, row.cycle);
        EXPECT_EQ(data().DailyRewardLastTime, row.dailyShown);
        EXPECT_EQ(data().NumPlay, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const auto& row) { return std::string(row.param.name); });

// The limit is strict: 600 s opens nothing, 601 s pays 2.
TEST_F(RewardDialogsTest, ComingBackFromTheBackgroundOffersWhatIsDueButNeverDuringARun) {
    ASSERT_FALSE(isOpen(*idle));
    ASSERT_FALSE(isOpen(*daily));
    comeBackAfter(600 * kSecond);
    EXPECT_FALSE(isOpen(*idle)) << "exactly ten minutes is not enough";
    comeBackAfter(601 * kSecond);
    ASSERT_TRUE(isOpen(*idle));
    EXPECT_EQ(idle->CoinEarn(), 2);
    tap(*idle->ButtonClose);  // closed without collecting: forfeited
    stepSeconds(0.5);
    EXPECT_FALSE(isOpen(*idle));
    // The 2 coins forfeited above must not be carried over: 1200 s / 300 s gives 4, not 6.
    comeBackAfter(20 * 60 * kSecond);
    ASSERT_TRUE(isOpen(*idle));
    EXPECT_EQ(idle->CoinEarn(), 4) << "twenty minutes at level index 0";
    EXPECT_FALSE(isOpen(*daily));
    const std::int32_t before = data().Coin;
    collect(*idle->ButtonCollect);
    EXPECT_EQ(data().Coin, before + 4);

    comeBackAfter(-3 * kDay);  // the clock was set back three days
    EXPECT_FALSE(isOpen(*idle));

    // Makes both dialogs due, by a full day and by an hour, so the run under way is the one thing
    // that keeps them shut.
    pressToStart();
    ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
    data().DailyRewardLastTime -= kDay;
    comeBackAfter(kHour);
    EXPECT_FALSE(isOpen(*idle));
    EXPECT_FALSE(isOpen(*daily));
}

// The banner is requested by the idle earnings, so a visit on which only the calendar opens must
// leave the request unset.
TEST_F(RewardDialogsTest, TheCalendarAloneAsksForNoBanner) {
    comeBackDaysLater(1);
    ASSERT_TRUE(isOpen(*daily));
    EXPECT_FALSE(GameController::AdsController->BannerRequested());
}

TEST_F(RewardDialogsTest, TheWeekMarksCollectedDaysHighlightsTodayAndStartsAgainAfterTheSeventh) {
    // Indices 3 to 6 are the days that can give a cannon. With all four owned they pay coins, so
    // the table of amounts below covers the whole week.
    data().CannonStatuses[3].IsOpen = true;
    data().CannonStatuses[4].IsOpen = true;
    data().CannonStatuses[5].IsOpen = true;
    data().CannonStatuses[6].IsOpen = true;
    const std::int32_t pays[] = {100, 400, 1000, 1500, 2000, 2500, 3000};
    // Eight rounds take in the wrap: round 7 is day 0 again, with no cell marked as done and 100
    // coins to collect.
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE(day);
        // The gap runs through 1, 2 and 3 days, yet the day advances by one each time. The week
        // counts showings, not dates.
        comeBackDaysLater(1 + day % 3);  // missed days do not reset the week
        ASSERT_TRUE(isOpen(*daily));
        const int today = day % 7;
        EXPECT_EQ(daily->CurrentDay(), today);
        for (int cell = 0; cell < 7; ++cell) {
            const quenvale::Day& shownDay = *daily->Days[static_cast<std::size_t>(cell)];
            EXPECT_EQ(shown(shownDay.GoDone), cell < today) << cell;
            EXPECT_EQ(shown(shownDay.Flash), cell == today) << cell;
            EXPECT_EQ(shownDay.Background->color, cell == today ? daily->ColorFocus : daily->ColorNormal) << cell;
            if (cell >= 3) {
                EXPECT_TRUE(shown(shownDay.GoCoin)) << "owned: coins instead";
                EXPECT_FALSE(shown(shownDay.GoCannon));
            }
        }
        const std::int32_t before = data().Coin;
        collect(*daily->ButtonCollect);
        EXPECT_EQ(data().Coin, before + pays[today]);
    }
}

struct CannonDay {
    std::int32_t day;
    bool owned;
};

// The day's index is also the cannon's index in the record. A cannon not yet owned gets two more
// tries, from 1 to 3, and the balance stays put; an owned one keeps its 1 try and pays 1500 or
// 3000 coins.
TEST_F(RewardDialogsTest, ACannonDayGivesTwoTriesAndOpensTheShopOnItOrPaysCoinsWhenItIsOwned) {
    const CannonDay cases[] = {{3, false}, {3, true}, {6, false}, {6, true}};
    quenvale::DialogShopCanon* shop = GameController::DialogManager->DialogShopCanon();
    ASSERT_NE(shop, nullptr);
    for (const CannonDay& row : cases) {
        SCOPED_TRACE(std::to_string(row.day) + (row.owned ? " owned" : " not owned"));
        // A reference into the live save, so the checks after collecting see what the dialog
        // wrote.
        quenvale::CannonStatus& cannon = data().CannonStatuses[static_cast<std::size_t>(row.day)];
        cannon.IsOpen = row.owned;
        cannon.NumTry = 1;
        // The stored cycle picks the day that the next showing offers, so the test can jump
        // straight to a cannon day.
        data().DailyRewardCycleCount = row.day;
        comeBackDaysLater(1);
        ASSERT_TRUE(isOpen(*daily));
        const quenvale::Day& cell = *daily->Days[static_cast<std::size_t>(row.day)];
        EXPECT_EQ(shown(cell.GoCannon), !row.owned);
        EXPECT_EQ(shown(cell.GoCoin), row.owned);
        const std::int32_t before = data().Coin;
        collect(*daily->ButtonCollect);
        if (row.owned) {
            EXPECT_EQ(data().Coin, before + (row.day == 3 ? 1500 : 3000));
            EXPECT_EQ(cannon.NumTry, 1);
            EXPECT_FALSE(isOpen(*shop));
        } else {
            EXPECT_EQ(data().Coin, before) << "tries instead of coins";
            EXPECT_EQ(cannon.NumTry, 3);
            ASSERT_TRUE(isOpen(*shop));
            ASSERT_NE(shop->CurrentCanonItem(), nullptr);
            EXPECT_EQ(shop->CurrentCanonItem()->CanonId, row.day);
            // The shop opened by the reward is closed again, so the next case starts without it on
            // the screen and its closed check means something.
            tap(*shop->ButtonBack);
            stepSeconds(0.5);
        }
    }
    data().CannonStatuses[3].IsOpen = false;
    // Two tries on top of the maximum less one would overflow; the count has to stop at the
    // maximum.
    data().CannonStatuses[3].NumTry = kMaxInt - 1;
    data().DailyRewardCycleCount = 3;
    comeBackDaysLater(1);
    collect(*daily->ButtonCollect);
    EXPECT_EQ(data().CannonStatuses[3].NumTry, kMaxInt) << "saturates";
}

}  // namespace

namespace {

/// Pictures of both dialogs in their states, written to $QUENVALE_DIALOG_SHOTS (a folder) for a
/// person to look at; skipped when it is not set.
class RewardDialogsShots : public FourHoursAwayTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // The output size is fixed in the start-up configuration, so the stage is laid out at this
    // size from its first frame.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(PlayHarness::startupConfig(), GetParam());
    }
    void shoot(const std::filesystem::path& folder, const std::string& name) { writeShot(GetParam(), folder, name); }
};

// The order matters. The calendar covers the idle earnings, so it is collected before they are
// photographed, and the loading picture is taken before the wait for the video. Each later
// calendar picture sets the cycle by index, so 4 shows day 5 and 6 shows day 7.
TEST_P(RewardDialogsShots, IdleEarningsAndTheWeek) {
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    // The skip is decided in the test body, after the set-up has already run the stage.
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    shoot(folder, "daily-reward-day1");
    collect(*daily->ButtonCollect);
    shoot(folder, "idle-earn-loading");
    ASSERT_TRUE(idleVideoLoaded());
    shoot(folder, "idle-earn");
    collect(*idle->ButtonCollect);

    data().CannonStatuses[3].IsOpen = true;  // day 4 pays coins, days 5 to 7 give tries
    data().DailyRewardCycleCount = 4;
    comeBackDaysLater(1);
    shoot(folder, "daily-reward-day5");
    collect(*daily->ButtonCollect);
    // Day 5 gives cannon tries, which opens the shop; it has to be closed or it would be in the
    // way of the day 7 picture.
    tap(*GameController::DialogManager->DialogShopCanon()->ButtonBack);
    stepSeconds(0.5);
    data().DailyRewardCycleCount = 6;
    comeBackDaysLater(1);
    shoot(folder, "daily-reward-day7");
}

// One portrait and one landscape size, so both layouts get pictures. The size goes into the test's
// name, as in "720x1280".
INSTANTIATE_TEST_SUITE_P(Sizes, RewardDialogsShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
