#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MenuUI.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;

class AutoPlayerTest : public testing_support::PlayHarness {
protected:
    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }
    quenvale::DialogManager& dialogs() { return *quenvale::GameController::DialogManager.get(); }
    bool adShowing() const { return sdk::adnetwork::AdNetwork::current().showing() != nullptr; }
    /// Steps until `done` holds or `seconds` of frames (also those under an ad) have run.
    template <class Done>
    bool stepUntil(Done done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames && !done(); ++i) step();
        return done();
    }
};

// At the menu the player buys the cheaper upgrade, the speed one first when both cost the same
// and then in turns, as long as it can pay, and then starts the run.
TEST_F(AutoPlayerTest, BuysTheCheaperUpgradeInTurnsWhileItCanPayThenStartsARun) {
    data().Coin = 70;
    quenvale::AutoPlayer::Install();
    ASSERT_TRUE(stepUntil([&] { return play().GameStatus == Game_Status::PLAYING; }, 10.0));
    // Speed 20, then power 20 (cheaper than speed's 22), then speed 22 (equal, power went last).
    EXPECT_EQ(data().FireSpeed, 7);
    EXPECT_FLOAT_EQ(data().FirePower, 1.1f);
    EXPECT_EQ(data().Coin, 8);
}

// On a lost run with the doubling video ready, the player watches it to its end, closes it with
// the overlay's own button and so gets the run's coins once more.
TEST_F(AutoPlayerTest, WatchesTheDoublingVideoToItsEndAndClosesIt) {
    auto* gameOver = dynamic_cast<quenvale::DialogGameOver*>(dialogs().DialogGameOver());
    ASSERT_NE(gameOver, nullptr);
    ASSERT_TRUE(stepUntil([&] { return gameOver->AdController && gameOver->AdController->IsAdLoaded(); }, 5.0));
    play().StartGame();
    step();
    play().CurrentCoin = 7;
    play().SetGameStatus(Game_Status::GAMEOVER);
    gameOver->Show();
    ASSERT_TRUE(gameOver->gameObject().activeInHierarchy());
    const int tally = play().CurrentCoin;  // the run's coins and the consolation amount
    const int before = data().Coin;
    quenvale::AutoPlayer::Install();

    ASSERT_TRUE(stepUntil([&] { return adShowing(); }, 3.0)) << "the video was asked for";
    const std::int64_t suspendedBefore = world->suspendedFrames();
    ASSERT_TRUE(stepUntil([&] { return !adShowing(); }, 20.0)) << "the player closed the video";
    const double watched = static_cast<double>(world->suspendedFrames() - suspendedBefore) / 60.0;
    EXPECT_GE(watched, sdk::adnetwork::AdNetwork::current().config().timing.rewardedSeconds) << "it waited out the video";
    EXPECT_LE(watched, sdk::adnetwork::AdNetwork::current().config().timing.rewardedSeconds + 1.0) << "then closed it";
    ASSERT_TRUE(stepUntil([&] { return data().Coin == before + tally; }, 3.0)) << "the coin flight paid the tally again";
    EXPECT_FALSE(gameOver->gameObject().activeInHierarchy());
}

// The player never waits on a video that cannot come: with no fill every dialog is answered
// within a person's pause of its opening.
class AutoPlayerNoAdsTest : public AutoPlayerTest {
protected:
    AutoPlayerNoAdsTest() { adsMode = sdk::adnetwork::FillMode::NoFill; }
};

TEST_F(AutoPlayerNoAdsTest, AnswersTheDialogsWithoutWaitingForAVideo) {
    quenvale::AutoPlayer::Install();
    int answered = 0;
    for (int second = 0; second < 240 && answered < 2; ++second) {
        step(60);
        if (dialogs().GetNumberActiveDialog() == 0) continue;
        // The level-clear bonus lands 0.35 s in; then a pause of at most 0.8 s and a slide-out.
        EXPECT_TRUE(stepUntil([&] { return dialogs().GetNumberActiveDialog() == 0; }, 2.5))
            << "a dialog waited at " << second << " s";
        EXPECT_FALSE(adShowing());
        ++answered;
    }
    EXPECT_EQ(answered, 2) << "a won level and a lost run, or two of either";
}

// From a fresh start the built-in player earns, upgrades and clears levels through the real menu
// and dialogs until it has passed the fourth level, watching the videos it is offered.
TEST_F(AutoPlayerTest, FromAFreshStartBuysUpgradesAndPassesLevelFour) {
    quenvale::AutoPlayer::Install();
    int videos = 0;
    bool wasShowing = false;
    for (int frame = 0; frame < 60 * 900 && data().CurrentLevel < 4; ++frame) {
        step();
        if (adShowing() && !wasShowing) ++videos;
        wasShowing = adShowing();
    }
    EXPECT_GE(data().CurrentLevel, 4);
    EXPECT_TRUE(data().FireSpeed > 5 || data().FirePower > 1.0f) << "upgrades were bought";
    const std::string events = analyticsText();
    EXPECT_NE(events.find("\"itemType\":\"UpgradeCannon\""), std::string::npos);
    EXPECT_NE(events.find("\"itemId\":\"LevelComplete\""), std::string::npos);
    EXPECT_FALSE(adShowing()) << "every video was closed";
    RecordProperty("videos", videos);
}

}  // namespace
