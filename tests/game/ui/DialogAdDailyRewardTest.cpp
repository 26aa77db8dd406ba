/*
 * Checks the reward for watching ads, five videos a day with five minutes between them, first as
 * plain rules and then in the running game. The rule tests feed extreme input to the static
 * functions for elapsed time and coins. The fixture opens the dialog from the menu's gift button
 * and plays ads to their end. Dialog and menu read the same save record, so a test rewrites the
 * stamp and count there instead of waiting, then reopens the dialog or lets the menu check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/DialogAdDailyReward.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MenuUI.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::DateTime;
using quenvale::DateTimeKind;
using quenvale::DialogAdDailyReward;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Returns a reference into the save record, so what a test writes is what the dialog and the menu
// read next.
quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

std::int64_t secondsAgo(double seconds) { return engine::advanceTicks(engine::LocalClock::now(), -seconds); }

TEST(AdDailyRewardRules, SecondsAndMinutesSaturateAndStampsBeyondTheCalendarCountFromItsEnds) {
    struct Case {
        std::int64_t last;
        std::int64_t now;
        std::int32_t seconds;
    };
    const std::int64_t noon = *engine::parseLocalDateTime("2026-06-15T12:00:00");
    // The result is cut towards zero: 299 s and one tick give 299, and half a second ahead gives
    // 0, not -1. Gaps too wide for 32 bits stop at kMax or kMin. The last two rows span the whole
    // 64-bit range, where subtracting the raw stamps would overflow.
    for (const Case c : {Case{noon - 299 * engine::kTicksPerSecond - 1, noon, 299},
                         Case{noon - 300 * engine::kTicksPerSecond, noon, 300},
                         Case{noon + engine::kTicksPerSecond / 2, noon, 0},
                         Case{noon + 3 * engine::kTicksPerSecond, noon, -3},
                         Case{0, noon, kMax},
                         Case{engine::kMaxTicks, noon, kMin},
                         Case{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), kMax},
                         Case{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), kMin}}) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(DialogAdDailyReward::WholeSecondsBetween(c.last, c.now), c.seconds);
    }
    EXPECT_DOUBLE_EQ(DialogAdDailyReward::MinutesBetween(noon - 90 * engine::kTicksPerSecond, noon), 1.5);
    // Minutes must not pass through the 32-bit seconds, which would stop them at about 35.8
    // million.
    EXPECT_GT(DialogAdDailyReward::MinutesBetween(std::numeric_limits<std::int64_t>::min(), noon), 1e9);
    EXPECT_LT(DialogAdDailyReward::MinutesBetween(std::numeric_limits<std::int64_t>::max(), noon), -1e9);
}

TEST(AdDailyRewardRules, EachVideoOfTheDayPaysMoreAndAnAmountIsNeverNegativeOrUndefined) {
    struct Case {
        float speed, power, firePower;
        std::int32_t viewed;
        std::int32_t coins;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The expected coins fit a total split by the videos left that day. With 20 + 20 the total is
    // 40, so the offers are 40 / 5 = 8, 40 / 4 = 10, 40 / 3 cut to 13, then 20 and 40. The rows
    // with 3000 and with infinity top out at 5000, and a negative or undefined total gives 0.
    for (const Case c : {Case{20, 20, 1, 0, 8}, Case{20, 20, 1, 1, 10}, Case{20, 20, 1, 2, 13}, Case{20, 20, 1, 3, 20},
                         Case{20, 20, 1, 4, 40}, Case{3000, 3000, 2, 0, 1000}, Case{3000, 3000, 2, 1, 1250},
                         Case{3000, 3000, 2, 2, 1666}, Case{3000, 3000, 2, 3, 2500}, Case{3000, 3000, 2, 4, 5000},
                         // All watched (or a count no day has): tomorrow's first offer.
                         Case{20, 20, 1, 5, 8}, Case{20, 20, 1, 7, 8}, Case{20, 20, 1, kMax, 8}, Case{20, 20, 1, -3, 8},
                         Case{20, 20, 1, kMin, 8}, Case{-500, 20, 1, 0, 0}, Case{inf, 20, 1, 4, 5000},
                         Case{std::nanf(""), 20, 1, 0, 0}, Case{20, 20, -inf, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.power << " " << c.firePower << " " << c.viewed);
        EXPECT_EQ(DialogAdDailyReward::VideoReward(c.speed, c.power, c.firePower, c.viewed), c.coins);
    }
}

/// The real play stage at START with the ad daily reward opened from the menu's gift button.
class DialogAdDailyRewardTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        stepSeconds(0.5);  // the menu has come in
        dialog = quenvale::GameController::DialogManager->DialogAdDailyReward();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->AdController.get(), nullptr) << "made when the dialog was created";
    }

    quenvale::MenuUI& menu() { return *play().MenuUI; }
    quenvale::ButtonShake& gift() { return *menu().ButtonAdDailyReward; }
    bool shaking() { return gift().sequence.isActive(); }
    bool isOpen() const { return dialog->gameObject().activeSelf(); }
    // An open dialog is closed first, so that it goes through a fresh opening and shows the record
    // as it now stands. A failed ASSERT returns from this helper only; the test itself goes on.
    void open() {
        if (isOpen()) {
            tap(*dialog->ButtonClose);
            stepSeconds(0.4);
        }
        tap(gift());
        stepSeconds(0.5);
        ASSERT_TRUE(isOpen());
    }
    // Waits up to the given number of frames for the ad to load. The extra step gives the dialog a
    // frame to notice it before its button is checked.
    bool videoLoaded(int frames = 240) {
        for (int i = 0; i < frames && !dialog->AdController->IsAdLoaded(); ++i) step();
        step();
        return dialog->AdController->IsAdLoaded();
    }
    bool videoButtonUsable() const {
        return dialog->ButtonShowAd->interactable() &&
               dialog->ButtonShowAd->gameObject().getComponent<engine::UiImage>()->color.a == 1.0f;
    }
    float videoButtonAlpha() const { return dialog->ButtonShowAd->gameObject().getComponent<engine::UiImage>()->color.a; }
    std::string timer() const { return dialog->TextTimerDialog->text; }
    /// Plays the video from the dialog's button to its end, and lets the coins land.
    bool watchVideo() {
        // The ad may need a few frames to come up after the tap, so up to five are allowed. The 2
        // s at the end matter because callers read the balance right after this returns.
        tap(*dialog->ButtonShowAd);
        for (int i = 0; i < 5 && !sdk::adnetwork::AdNetwork::current().showing(); ++i) step();
        if (!watchAdToTheEnd()) return false;
        stepSeconds(2.0);
        return true;
    }

    DialogAdDailyReward* dialog = nullptr;
};

TEST_F(DialogAdDailyRewardTest, AFreshRecordOffersEightCoinsReadyWithNoneWatchedAndTheGiftShakes) {
    stepSeconds(5.1);  // the menu's periodic check has come round
    EXPECT_TRUE(shaking()) << "a video can be watched";
    open();
    step();
    EXPECT_EQ(timer(), "Ready");
    EXPECT_EQ(dialog->TextNumOfViewedDailyAd->text, "0 / 5");
    EXPECT_EQ(dialog->TextCoin->text, "8");
    EXPECT_TRUE(videoButtonUsable());
}

TEST_F(DialogAdDailyRewardTest, FiveVideosPayMoreEachTimeThenComeBackTomorrow) {
    ASSERT_TRUE(videoLoaded());
    const std::int32_t pays[] = {8, 10, 13, 20, 40};
    std::int32_t balance = data().Coin;
    // Each round ends by moving the stamp 301 s back, one past the limit, so the next opening is
    // ready without a real wait.
    for (int video = 0; video < 5; ++video) {
        SCOPED_TRACE(video);
        open();
        ASSERT_TRUE(videoLoaded());
        EXPECT_EQ(timer(), "Ready");
        EXPECT_EQ(dialog->TextNumOfViewedDailyAd->text, std::to_string(video) + " / 5");
        EXPECT_EQ(dialog->TextCoin->text, std::to_string(pays[video]));
        ASSERT_TRUE(watchVideo());
        balance += pays[video];
        EXPECT_EQ(data().Coin, balance);
        EXPECT_EQ(data().NumOfViewdDailyRewardAd, video + 1);
        EXPECT_FALSE(isOpen());
        EXPECT_FALSE(shaking()) << "the reward is taken";
        if (video == 0) {
            open();  // the coins landed 2 s after the video, half a second to open
            // Only the start of the text is compared. About 2.5 s of the 300 have gone, which
            // leaves some 4:57, and the exact second depends on the frames spent.
            EXPECT_EQ(timer().rfind("4 : 5", 0), 0u) << timer();
            EXPECT_FALSE(dialog->ButtonShowAd->interactable());
            EXPECT_FLOAT_EQ(videoButtonAlpha(), 0.3f);
            EXPECT_EQ(dialog->TextCoin->text, "10");
        }
        // The five minutes pass.
        data().LastTimeViewdDailyRewardAd.Ticks = secondsAgo(301.0);
    }
    open();
    step();
    // The stamp is more than five minutes old here too, so this shows that a full count wins over
    // the time passed.
    EXPECT_EQ(timer(), "Come Back Tomorrow");
    EXPECT_EQ(dialog->TextNumOfViewedDailyAd->text, "5 / 5");
    EXPECT_EQ(dialog->TextCoin->text, "8") << "tomorrow's first offer";
    EXPECT_FALSE(dialog->ButtonShowAd->interactable());
    EXPECT_FLOAT_EQ(videoButtonAlpha(), 0.3f);
    stepSeconds(5.5);  // a periodic check of the menu goes by
    EXPECT_FALSE(shaking());
    // Called directly, because the disabled button gives no way to earn a sixth reward by tapping.
    dialog->OnEarnedReward();  // a reward the day has no room for
    stepSeconds(2.0);
    EXPECT_EQ(data().Coin, balance);
    EXPECT_EQ(data().NumOfViewdDailyRewardAd, 5);
}

TEST_F(DialogAdDailyRewardTest, TheNextVideoWaitsFiveMinutesCountedDownToReady) {
    // The menu may have started the gift shaking already. Stopping it lets the test see that
    // opening during the wait does not start it and that reaching Ready does.
    gift().StopShaking();
    data().NumOfViewdDailyRewardAd = 1;
    data().LastTimeViewdDailyRewardAd = DateTime{secondsAgo(297.5), DateTimeKind::Local};
    open();  // the wait counts from the whole 297 s, and half a second passes
    // 297 whole seconds leave 3. With half a second gone 2.5 remain, shown rounded up as 3. Two
    // seconds later 0.5 shows as 1, and another 0.6 s takes the wait past its end.
    EXPECT_EQ(timer(), "0 : 3");
    EXPECT_FALSE(dialog->ButtonShowAd->interactable());
    EXPECT_FLOAT_EQ(videoButtonAlpha(), 0.3f);
    EXPECT_FALSE(shaking());
    stepSeconds(2.0);
    EXPECT_EQ(timer(), "0 : 1");
    stepSeconds(0.6);
    EXPECT_EQ(timer(), "Ready");
    EXPECT_TRUE(dialog->ButtonShowAd->interactable());
    EXPECT_FLOAT_EQ(videoButtonAlpha(), 1.0f);
    EXPECT_TRUE(shaking());
}

TEST_F(DialogAdDailyRewardTest, AClockSetBackRestartsTheWaitFromNowAndAClockYearsAheadIsReady) {
    data().NumOfViewdDailyRewardAd = 2;
    // The stamp lies three days ahead. Opening must replace it with the present time, which starts
    // a full five-minute wait but leaves the count at 2.
    data().LastTimeViewdDailyRewardAd = DateTime{engine::advanceTicks(engine::LocalClock::now(), 3 * 86400.0),
                                                 DateTimeKind::Local};
    open();
    EXPECT_TRUE(timer() == "5 : 0" || timer() == "4 : 59") << timer();
    EXPECT_LE(std::llabs(data().LastTimeViewdDailyRewardAd.Ticks - engine::LocalClock::now()),
              engine::kTicksPerSecond)
        << "the stamp from the future is now";
    EXPECT_EQ(data().NumOfViewdDailyRewardAd, 2) << "nothing lost";

    // These stamps are so old that the seconds since then do not fit in 32 bits; 200 years are
    // about 6.3 billion. They must read as long past and not wrap round into a wait.
    for (const std::int64_t last : {std::int64_t{0}, secondsAgo(200.0 * 365 * 86400), engine::kMinTicks}) {
        SCOPED_TRACE(last);
        data().LastTimeViewdDailyRewardAd.Ticks = last;
        open();
        EXPECT_EQ(timer(), "Ready");
        EXPECT_EQ(dialog->TextCoin->text, "13");
    }
}

TEST_F(DialogAdDailyRewardTest, TheMenuClearsTheCountOnANewDayOfTheMonthOnlyAndShakesWhileAVideoIsDue) {
    const engine::CivilTime today = engine::civilFromTicks(engine::LocalClock::now());
    engine::CivilTime monthAgo = today;
    // January steps back to December of the year before. A day such as the 31st may not exist a
    // month earlier, and the ASSERT below stops the test in that case.
    monthAgo.month = today.month == 1 ? 12 : today.month - 1;
    monthAgo.year = today.month == 1 ? today.year - 1 : today.year;
    ASSERT_TRUE(engine::ticksFromCivil(monthAgo)) << "the fixture's day exists a month earlier";
    struct Case {
        const char* name;
        std::int64_t last;
        std::int32_t viewed;
        std::int32_t viewedAfter;
        bool shakes;
    };
    // Only the day of the month is compared: yesterday clears 5 to 0, while the same day a month
    // ago keeps it. Shaking also needs a video left and five minutes passed, so four minutes
    // fails, and so does six with all five watched. With the clock set back the count is cleared,
    // but the stamp still lies ahead and the gift stays still.
    const Case cases[] = {
        {"yesterday", engine::advanceTicks(engine::LocalClock::now(), -86400.0), 5, 0, true},
        {"exactly a month ago", *engine::ticksFromCivil(monthAgo), 5, 5, false},
        {"four minutes ago", secondsAgo(240.0), 2, 2, false},
        {"six minutes ago", secondsAgo(360.0), 2, 2, true},
        {"six minutes ago, all watched", secondsAgo(360.0), 5, 5, false},
        {"clock set back a day", engine::advanceTicks(engine::LocalClock::now(), 86400.0), 3, 0, false},
        {"never", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears any shaking left by the case before, so the result belongs to this check alone.
        gift().StopShaking();
        data().NumOfViewdDailyRewardAd = c.viewed;
        data().LastTimeViewdDailyRewardAd = DateTime{c.last, DateTimeKind::Local};
        menu().CheckAdDailyReward();
        EXPECT_EQ(data().NumOfViewdDailyRewardAd, c.viewedAfter);
        EXPECT_EQ(shaking(), c.shakes);
    }

    // The menu looks by itself every 300 frames.
    gift().StopShaking();
    data().NumOfViewdDailyRewardAd = 5;
    data().LastTimeViewdDailyRewardAd = DateTime{engine::advanceTicks(engine::LocalClock::now(), -86400.0),
                                                 DateTimeKind::Local};
    // One frame more than the interval, so a check falls inside it wherever the menu's own count
    // happens to stand.
    step(quenvale::MenuUI::AD_DAILY_CHECK_FRAMES + 1);
    EXPECT_EQ(data().NumOfViewdDailyRewardAd, 0);
    EXPECT_TRUE(shaking());
}

}  // namespace

namespace {

/// Pictures of the dialog's three states, written to $QUENVALE_DIALOG_SHOTS.
class DialogAdDailyRewardShots : public DialogAdDailyRewardTest,
                                 public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(DialogAdDailyRewardTest::startupConfig(), GetParam());
    }
};

TEST_P(DialogAdDailyRewardShots, States) {
    // Writing pictures is opt-in: without the variable the test is skipped before the dialog is
    // opened or a folder made.
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(videoLoaded());
    open();
    writeShot(GetParam(), folder, "ad-daily-ready");
    // Two watched and 61 s gone show a countdown with just under four minutes left. The third
    // picture keeps this stamp and only raises the count to 5.
    data().NumOfViewdDailyRewardAd = 2;
    data().LastTimeViewdDailyRewardAd = DateTime{secondsAgo(61.0), DateTimeKind::Local};
    open();
    writeShot(GetParam(), folder, "ad-daily-waiting");
    data().NumOfViewdDailyRewardAd = 5;
    open();
    writeShot(GetParam(), folder, "ad-daily-tomorrow");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogAdDailyRewardShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // Names the runs by size, such as 720x1280. Test names take letters
                             // and digits, so a plain x joins the numbers.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
