/*
 * Loses runs on purpose and checks the two dialogs that can follow: the offer to go on after a
 * video, and the result of the run. A loss goes through the play controller, and the record's
 * FirstDie flag together with a loaded video decides which dialog comes first. The countdown of
 * the offer, its video and the doubling video on the result are then driven by stepping time and
 * tapping buttons. Tests that need a video must wait for it to load before they lose the run.
 * Balances, losses and ad requests are compared with readings taken earlier in the same test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogSecondChance.h"
#include "game/ui/FormatUtil.h"
#include "game/ui/PlayUI.h"
#include "game/weapons/Canon.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::DialogGameOver;
using quenvale::DialogSecondChance;
using quenvale::Game_Status;
using quenvale::GameController;

// The live record shared with the game; the tests use it both to prepare a case and to read its
// outcome.
quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

/// The real play stage with a run going on, lost through the play controller as the cannon would.
class LostRunDialogsTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        gameOver = GameController::DialogManager->DialogGameOver();
        secondChance = GameController::DialogManager->DialogSecondChance();
        ASSERT_NE(gameOver, nullptr);
        ASSERT_NE(secondChance, nullptr);
        // Other helpers dereference both ad controllers without a check, so their existence is
        // settled here once.
        ASSERT_NE(gameOver->AdController.get(), nullptr) << "made when the dialog was first enabled";
        ASSERT_NE(secondChance->AdController.get(), nullptr) << "made when the dialog was created";
    }

    /// Starts a run at `level` and lets it lose with `coins` picked up and `score` shown.
    void loseRunAt(std::int32_t level, std::int32_t coins, std::int32_t score) {
        // Level, and survival mode where a test uses it, must be set before the press that starts
        // the run.
        data().CurrentLevel = level;
        pressToStart();
        release(screenPointAt({0.0f, 0.0f}));
        step();
        ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
        // A coin picked up counts twice: in the balance at once, and in the run's tally that the
        // result shows. Setting just one of them would make the two disagree in a way a played run
        // does not.
        data().Coin += coins;  // as each coin is picked up
        play().CurrentCoin += coins;
        // No frame runs between these writes and GameOver, so the loss sees exactly the given
        // tally and score.
        play().PlayUI->Score = score;
        play().GameOver();
        stepSeconds(0.5);  // the dialog slides in
    }
    // Waits until both dialogs have their video, for at most `frames` frames, which is 4 s at 60
    // frames a second. Returns whether both are ready, so that a caller can stop there instead of
    // failing later on a missing offer.
    bool videosLoaded(int frames = 240) {
        for (int i = 0; i < frames && !(gameOver->AdController->IsAdLoaded() && secondChance->AdController->IsAdLoaded());
             ++i)
            step();
        step();  // the video buttons take the ready look
        return gameOver->AdController->IsAdLoaded() && secondChance->AdController->IsAdLoaded();
    }
    static bool isOpen(const quenvale::Popup& dialog) { return dialog.gameObject().activeSelf(); }
    // The video comes up within a few frames of the tap, so five are allowed before the answer is
    // no.
    bool videoShows() {
        for (int i = 0; i < 5 && !overlay(); ++i) step();
        return overlay() != nullptr;
    }
    // Null while no ad is on the screen.
    const sdk::adnetwork::AdOverlay* overlay() const { return sdk::adnetwork::AdNetwork::current().showing(); }
    int interstitials() const { return GameController::AdsController->InterstitialRequests(); }

    DialogGameOver* gameOver = nullptr;
    DialogSecondChance* secondChance = nullptr;
};

// One lost run: what the record holds before it, the score it ends with, and the texts and ad
// count expected afterwards.
struct LevelLoss {
    std::int32_t level;
    std::int32_t bestBefore;
    std::int32_t score;
    const char* scoreShown;
    const char* bestShown;
    const char* coinShown;
    int interstitials;
};

// Three losses in a row on one stage. The shown tally is the pickup plus the consolation: 7 + 2 =
// 9, 7 + 4 = 11 and 7 + 6 = 13, so it also shows that the tally starts from zero in each run. The
// balance rises by just 7, since the consolation is shown here but not credited.
TEST_F(LostRunDialogsTest, GameOverShowsTheRunWithItsConsolationAndContinueCreditsNothingMore) {
    // 7 coins picked up; the consolation is 2 x level + 2; the interstitial from level index 2 on.
    const LevelLoss cases[] = {
        {0, 0, 37, "37%", "37%", "9", 0},
        {1, 60, 37, "37%", "60%", "11", 0},
        {2, 20, 45, "45%", "45%", "13", 1},
    };
    for (const LevelLoss& loss : cases) {
        SCOPED_TRACE(loss.level);
        // The best is checked from both sides: 60 stays above a score of 37, while 20 gives way to
        // 45.
        data().HighPercent = loss.bestBefore;
        data().FirstDie = false;  // no second chance: straight to the result
        const std::int32_t balanceBefore = data().Coin;
        const int interstitialsBefore = interstitials();
        loseRunAt(loss.level, 7, loss.score);
        ASSERT_TRUE(isOpen(*gameOver));
        EXPECT_FALSE(isOpen(*secondChance));
        EXPECT_EQ(gameOver->TextScore->text, loss.scoreShown);
        EXPECT_EQ(gameOver->TextHightScore->text, loss.bestShown);
        EXPECT_EQ(gameOver->TextCoin->text, loss.coinShown);
        EXPECT_EQ(data().HighPercent, std::max(loss.bestBefore, loss.score)) << "the best never decreases";

        tap(*gameOver->ButtonContinue);
        stepSeconds(0.5);
        EXPECT_FALSE(isOpen(*gameOver));
        EXPECT_EQ(play().GameStatus, Game_Status::START);
        EXPECT_EQ(data().Coin, balanceBefore + 7) << "only the coins picked up";
        EXPECT_EQ(interstitials() - interstitialsBefore, loss.interstitials);
    }
}

// In survival the score is a plain number instead of a percentage, and the tally stays at the 12
// coins picked up. The best of 5000 lies above the score of 1234, so it must be shown unchanged.
TEST_F(LostRunDialogsTest, SurvivalShowsScoreBestAndTheCoinsPickedUpWithoutConsolation) {
    data().FirstDie = false;
    data().HighScore = 5000;
    play().SurvivalMode = true;
    loseRunAt(0, 12, 1234);
    ASSERT_TRUE(isOpen(*gameOver));
    EXPECT_EQ(gameOver->TextScore->text, quenvale::FormatUtil::FormatMoneyDetail(1234));
    EXPECT_EQ(gameOver->TextHightScore->text, quenvale::FormatUtil::FormatMoneyDetail(5000));
    EXPECT_EQ(gameOver->TextCoin->text, "12");
    EXPECT_EQ(play().CurrentCoin, 12);
}

// The tally on the result is 7 + 2 = 9, and the video pays that amount on top of the 7 already in
// the balance, 16 in total. The consolation reaches the balance just this way, as part of the
// tally.
TEST_F(LostRunDialogsTest, TheDoublingVideoWatchedToItsEndPaysTheRunsTallyOnceMoreThroughTheCoinFlight) {
    ASSERT_TRUE(videosLoaded());
    data().FirstDie = false;
    const std::int32_t balanceBefore = data().Coin;
    const int interstitialsBefore = interstitials();
    loseRunAt(0, 7, 37);
    ASSERT_TRUE(isOpen(*gameOver));

    tap(*gameOver->ButtonX2Coin);
    ASSERT_TRUE(videoShows()) << "the video takes the screen";
    ASSERT_TRUE(watchAdToTheEnd());
    // The credit comes with the coin flight in the menu and not with the reward itself, so the
    // balance is read after the flight has had time to end.
    stepSeconds(3.0);  // the coins fly to the balance
    EXPECT_FALSE(isOpen(*gameOver));
    EXPECT_EQ(play().GameStatus, Game_Status::START);
    EXPECT_EQ(data().Coin, balanceBefore + 7 + 9) << "picked up, then the tally of 9 once more";
    EXPECT_EQ(interstitials(), interstitialsBefore) << "no interstitial after a video";
    stepSeconds(2.0);
    EXPECT_EQ(data().Coin, balanceBefore + 16) << "paid once";
    // Calls the reward handler directly on the closed dialog. It has to notice that its showing is
    // over, or the tally would be paid a second time.
    gameOver->OnEarnedReward();  // a late reward, the dialog long closed
    stepSeconds(3.0);
    EXPECT_EQ(data().Coin, balanceBefore + 16) << "a closed dialog pays nothing";
}

// The first call of GameOver just opens the offer and does not count as a loss. When the time is
// up, GameOver runs again, and that call raises NumLose and opens the result.
TEST_F(LostRunDialogsTest, TheSecondChanceCountsDownFromFourAndRunningOutEndsTheRunOnce) {
    ASSERT_TRUE(videosLoaded());
    data().FirstDie = true;
    const std::int32_t losses = data().NumLose;
    loseRunAt(2, 0, 50);
    ASSERT_TRUE(isOpen(*secondChance));
    EXPECT_FALSE(isOpen(*gameOver));
    EXPECT_EQ(secondChance->TextTime->text, "4");
    // loseRunAt has already spent 0.5 s of the countdown, so 0.5 + 3.6 = 4.1 s. The text reads "0"
    // by then, but the run has not ended yet.
    stepSeconds(3.6);  // 4.1 s into the countdown
    EXPECT_EQ(secondChance->TextTime->text, "0");
    EXPECT_EQ(data().NumLose, losses);

    // Now 5.4 s into the countdown, past its end. The old dialog gets another 0.3 s to leave the
    // screen.
    stepSeconds(1.3);
    EXPECT_TRUE(isOpen(*gameOver));
    EXPECT_EQ(data().NumLose, losses + 1) << "the run ends through GameOver once more";
    stepSeconds(0.3);
    EXPECT_FALSE(isOpen(*secondChance));
    stepSeconds(3.0);
    EXPECT_EQ(data().NumLose, losses + 1) << "and only once";
    // The time has run out and the result is open, so this reward must not bring the run back.
    secondChance->OnEarnedReward();  // a reward handed over after the time ran out
    step();
    EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER) << "the run stays lost";
    EXPECT_TRUE(isOpen(*gameOver));
}

// The earned reward must do two things at once: put the run back to PLAYING and stop the
// countdown. If the countdown went on, it would end the resumed run a few seconds later.
TEST_F(LostRunDialogsTest, TheSecondChanceVideoWatchedToItsEndResumesTheRunShieldedAndStopsTheCountdown) {
    ASSERT_TRUE(videosLoaded());
    data().FirstDie = true;
    const std::int32_t losses = data().NumLose;
    loseRunAt(2, 0, 60);
    ASSERT_TRUE(isOpen(*secondChance));

    tap(*secondChance->ButtonSecondChance);
    ASSERT_TRUE(videoShows());
    ASSERT_TRUE(watchAdToTheEnd());
    step();
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING);
    // A few frames of the 3 s have already passed, hence the lower bound of 2.5.
    EXPECT_GT(canon().TimeImmortal, 2.5f) << "the cannon is shielded for 3 s";
    canon().TimeImmortal = 100.0f;  // keeps the balls off the cannon while the countdown would run out
    // Longer than the whole countdown, so a countdown left running would have ended the run by now
    // and raised NumLose.
    stepSeconds(6.0);
    EXPECT_FALSE(isOpen(*secondChance));
    EXPECT_FALSE(isOpen(*gameOver));
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING) << "the countdown stopped with the reward";
    EXPECT_EQ(data().NumLose, losses);
}

class LostRunDialogsNoFillTest : public LostRunDialogsTest {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the mode is in place when
    // the harness starts the game.
    LostRunDialogsNoFillTest() { adsMode = sdk::adnetwork::FillMode::NoFill; }
};

// FirstDie is true here as well, so the missing video alone sends the loss straight to the result.
TEST_F(LostRunDialogsNoFillTest, WithoutAVideoNoSecondChanceAndItsButtonDoesNothingWhileTheCountdownRuns) {
    data().FirstDie = true;
    loseRunAt(2, 0, 80);
    EXPECT_FALSE(isOpen(*secondChance)) << "no loaded video, no second chance";
    ASSERT_TRUE(isOpen(*gameOver));
    EXPECT_FALSE(gameOver->ButtonX2Coin->enabled()) << "the doubling button waits for a video";

    // Opened by hand, its button cannot start a video and the countdown goes on.
    secondChance->Show();
    // The tap comes a little over 0.5 s into the countdown, still in its first second, so the text
    // reads "4". One more second brings it to "3", which proves that the useless tap did not stop
    // the clock.
    stepSeconds(0.5);
    tap(*secondChance->ButtonSecondChance);
    step(5);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(secondChance->TextTime->text, "4");
    stepSeconds(1.0);
    EXPECT_EQ(secondChance->TextTime->text, "3");
}

}  // namespace

namespace {

/// Pictures of both dialogs over a lost run, written to $QUENVALE_DIALOG_SHOTS (a folder) for a
/// person to look at; skipped when it is not set.
class LostRunDialogsShots : public LostRunDialogsTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    // Same stage as the tests above, but with the output size taken from the parameter.
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(PlayHarness::startupConfig(), GetParam());
    }
    void shoot(const std::filesystem::path& folder, const std::string& name) {
        writeShot(GetParam(), folder, name);
    }
};

TEST_P(LostRunDialogsShots, SecondChanceAndGameOver) {
    const char* folder = std::getenv("QUENVALE_DIALOG_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_DIALOG_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    // Without a loaded video the loss would skip the second chance, and the first picture could
    // not be taken.
    ASSERT_TRUE(videosLoaded());
    data().FirstDie = true;
    data().HighPercent = 72;
    loseRunAt(2, 23, 64);
    ASSERT_TRUE(isOpen(*secondChance));
    // 0.5 + 1.2 = 1.7 s into the countdown for the first picture. Another 4.5 s go past its end,
    // so the second shows the result without any further input.
    stepSeconds(1.2);
    shoot(folder, "second-chance");
    stepSeconds(4.5);
    ASSERT_TRUE(isOpen(*gameOver));
    shoot(folder, "game-over");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LostRunDialogsShots, ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             // Width and height end the test name, as in "1920x1080", so one size
                             // can be picked with a test filter.
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
