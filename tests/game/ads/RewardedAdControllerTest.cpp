/*
 * Drives a rewarded ad controller with fake ads and checks loading, showing, paying out and
 * retrying. Events are raised on a second thread that is joined before the checks, so the
 * controller's reaction is complete by then. Reloads show as new ads in the fake manager, which
 * makes madeCount() the measure of how often one happened. Rewards reach the owner from a frame
 * step, so a test has to call step() before it expects one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using ads_test::FakeRewardedAd;
using ads_test::kUnit;
using ads_test::kZone;
using quenvale::RewardedAdController;
using RewardedAdControllerTest = ads_test::AdsFixture;

TEST_F(RewardedAdControllerTest, CreateLoadsItsPlacementAndLogsEachStep) {
    logs.clear();
    RewardedAdController& controller = create(makeOwner(false));
    // The controller lives on the facade's object and not on its owner's, so it shares the
    // lifetime of the facade.
    EXPECT_EQ(&controller.gameObject(), &quenvale::GameController::AdsController->gameObject());
    ASSERT_EQ(manager->madeCount(), 1);
    EXPECT_EQ(manager->latest().ZoneId(), kZone);
    EXPECT_EQ(manager->latest().loads, 1);
    // The full list in order pins the sequence: the manager is taken, the ad is set up, and only
    // then does loading begin.
    EXPECT_EQ(logs.linesStartingWith(RewardedAdController::_SCRIPT_NAME),
              (std::vector<std::string>{
                  line("Create", "_adManager field initialized"),
                  line("ReloadAd", "Dialog game over rewarded video is initialized"),
                  line("ReloadAd", "Dialog game over rewarded video is loading..."),
              }));
    EXPECT_FALSE(controller.IsAdLoaded());

    fromNetworkThread([&] { manager->latest().raiseLoaded(); });
    EXPECT_TRUE(controller.IsAdLoaded());
    EXPECT_EQ(logs.lines().back(), line("ReloadAd", "Dialog game over rewarded video loaded successfully"));
}

TEST_F(RewardedAdControllerTest, AnOwnerWithoutAVideoButtonStillGetsAWorkingController) {
    RewardedAdController& controller = create(makeOwner(false));
    fromNetworkThread([&] { manager->latest().raiseLoaded(); });
    controller.Show();
    EXPECT_EQ(manager->latest().shows, 1);
    EXPECT_EQ(logs.lines().back(), line("Show", "Dialog game over rewarded video start playing"));
}

TEST_F(RewardedAdControllerTest, ShowWithoutALoadedVideoDoesNothingAndLogsNothing) {
    RewardedAdController& controller = create(makeOwner(false));
    logs.clear();
    controller.Show();
    EXPECT_EQ(manager->latest().shows, 0);
    EXPECT_TRUE(logs.lines().empty());

    // A failed load leaves the controller not ready, so the second Show() is as silent as the
    // first and the error stays the only line.
    fromNetworkThread([&] { manager->latest().raiseError("Network error: the ad server could not be reached"); });
    controller.Show();
    EXPECT_EQ(manager->latest().shows, 0);
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{line(
                                "ReloadAd", "GeneralError : Network error: the ad server could not be reached")}));
}

TEST_F(RewardedAdControllerTest, ARewardBeforeTheCloseReachesTheOwnerOnceInTheNextFrame) {
    RewardedAdController& controller = create(makeOwner(false));
    // Kept by reference now, because latest() moves on to another ad as soon as the reward starts
    // a reload.
    FakeRewardedAd& shown = manager->latest();
    fromNetworkThread([&] { shown.raiseLoaded(); });
    controller.Show();
    ASSERT_EQ(shown.shows, 1);
    EXPECT_TRUE(controller.IsAdLoaded()) << "stays ready while the video plays";

    fromNetworkThread([&] { shown.raiseReward(); });
    // The callback only notes the reward; the owner's handler waits for the next frame on the main
    // thread.
    EXPECT_EQ(rewards, 0) << "not handed over in the network's callback";
    EXPECT_EQ(manager->madeCount(), 2) << "the reward starts a load";
    EXPECT_FALSE(controller.IsAdLoaded());

    fromNetworkThread([&] { shown.raiseClosed(); });
    EXPECT_EQ(rewards, 0);
    // The count so far is one ad from Create, one from the reward and one from the close; the
    // hand-over in the next frame makes it four.
    EXPECT_EQ(manager->madeCount(), 3) << "so does the close";
    logs.clear();

    step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(manager->madeCount(), 4) << "and the hand-over";
    EXPECT_EQ(logs.count(line("Update", "Dialog game over rewarded video is earned reward")), 1);
    // Further frames must not pay again, so the noted reward has to be used up by the first
    // hand-over.
    step(30);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAdControllerTest, ACloseWithoutARewardHandsNothingOverAndReloads) {
    RewardedAdController& controller = create(makeOwner(false));
    FakeRewardedAd& shown = manager->latest();
    fromNetworkThread([&] { shown.raiseLoaded(); });
    controller.Show();
    logs.clear();
    fromNetworkThread([&] { shown.raiseClosed(); });
    step(5);
    EXPECT_EQ(rewards, 0);
    // One ad from Create and one from the close. With no reward noted, the five frames add no
    // third.
    ASSERT_EQ(manager->madeCount(), 2);
    EXPECT_EQ(manager->latest().loads, 1);
    EXPECT_FALSE(controller.IsAdLoaded());
    // The closed line comes last, after those of the reload that the close set off.
    EXPECT_EQ(logs.lines().back(), line("ReloadAd", "Dialog game over rewarded video closed"));
}

TEST_F(RewardedAdControllerTest, ARewardWithNoHandlerIsSkippedAndStillReloads) {
    // The owner passes no reward handler, so the hand-over has nothing to call.
    RewardedAdController* controller = RewardedAdController::Create(makeOwner(false), kZone, kUnit, nullptr);
    ASSERT_NE(controller, nullptr);
    fromNetworkThread([&] { manager->latest().raiseReward(); });
    logs.clear();
    step();
    // Create, the reward callback and the following frame make one ad each, so the reload does not
    // depend on a handler. Only the earned-reward line is left out.
    EXPECT_EQ(manager->madeCount(), 3);
    EXPECT_EQ(logs.count(line("Update", "Dialog game over rewarded video is earned reward")), 0);
}

TEST_F(RewardedAdControllerTest, ALateCallbackOfAnOldAdStillReachesTheController) {
    RewardedAdController& controller = create(makeOwner(false));
    FakeRewardedAd& old = manager->latest();
    controller.ReloadAd();
    ASSERT_EQ(manager->madeCount(), 2);
    // ReloadAd() has already replaced this ad, yet its subscription still stands and its event
    // marks the controller as ready.
    fromNetworkThread([&] { old.raiseLoaded(); });
    EXPECT_TRUE(controller.IsAdLoaded());
}

TEST_F(RewardedAdControllerTest, ACallbackAfterTheControllerIsGoneFindsNobody) {
    create(makeOwner(false));
    std::shared_ptr<FakeRewardedAd> pending = manager->made().back();
    // Destroys the root above the facade and with it the controller. The step lets the removal
    // take effect before the late events arrive.
    engine::destroy(quenvale::GameController::AdsController->gameObject().transform().parent()->gameObject());
    step();
    logs.clear();
    fromNetworkThread([&] {
        pending->raiseLoaded();
        pending->raiseReward();
        pending->raiseClosed();
    });
    // Still just the ad from Create: neither the reward nor the close found a controller to start
    // a reload.
    EXPECT_EQ(manager->madeCount(), 1);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(RewardedAdControllerTest, InTestModeEveryPlacementLoadsTheTestPlacement) {
    // Must be set before the controllers are created, since Create already asks for the first ad.
    quenvale::GameController::AdsController->IsTest = true;
    const std::string testZone = manager->AdData().RewardedVideoTest();
    ASSERT_EQ(testZone.size(), 24u);
    RewardedAdController& first = create(makeOwner(false));
    RewardedAdController::Create(makeOwner(false), "72a8929c00fd6ef940da1fbd", "Dialog second chance ", nullptr);
    first.ReloadAd();
    for (const auto& ad : manager->made()) EXPECT_EQ(ad->ZoneId(), testZone);
    // Two creations and one reload. The count also shows that the loop above had ads to check.
    EXPECT_EQ(manager->madeCount(), 3);
}

TEST_F(RewardedAdControllerTest, AFailingPlacementRetriesOnEveryThreeHundredthFrameOnly) {
    create(makeOwner(false));
    create(makeOwner(false));
    const std::int64_t start = engine::Time::frameCount();
    // Each pass fails every ad made so far, old ones included. Running to frame 905 takes in the
    // retry at 900 and stops long before the one at 1200.
    while (engine::Time::frameCount() < 905) {
        fromNetworkThread([&] {
            for (const auto& ad : manager->made()) ad->raiseError("No fill: no ad available for zone 3c40f2c6fa49a3b8b7e4c270");
        });
        step();
    }
    std::vector<std::int64_t> reloadFrames;
    // Ads made by Create carry a frame no later than `start`, so this keeps only the retries.
    for (const auto& ad : manager->made())
        if (ad->madeOnFrame > start) reloadFrames.push_back(ad->madeOnFrame);
    // Two controllers retrying at three frames give six ads, in pairs. An error that reloaded at
    // once would add frames between the multiples of 300.
    EXPECT_EQ(reloadFrames, (std::vector<std::int64_t>{300, 300, 600, 600, 900, 900}));
    const std::string retry = line("Update", "Ad reloading by time interval");
    EXPECT_EQ(logs.count(retry), 6);
}

TEST_F(RewardedAdControllerTest, CreateWithoutAnAdsFacadeLogsAndGivesNone) {
    // Empties the static facade pointer while the scene stays loaded; Create has to answer with
    // null instead of using it.
    quenvale::GameController::AdsController.reset();
    EXPECT_EQ(RewardedAdController::Create(makeOwner(false), kZone, kUnit, nullptr), nullptr);
    EXPECT_EQ(logs.linesStartingWith(std::string(RewardedAdController::_SCRIPT_NAME) + "Create(): no ads facade").size(), 1u);
}

}  // namespace
