/*
 * Exercises ads while the network calls back from its own thread in real time and the main thread
 * keeps working. One test adds and removes subscribers during a burst of loads; the other takes a
 * controller through load, show, reward and reload. Since deliveries do not wait for frames,
 * progress is awaited with wall-clock deadlines instead of a fixed number of steps. Counters
 * touched by callbacks are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes/StageScenes.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/AdNetworkManager.h"
#include "game/ads/ostrel/IRewardedAd.h"
#include "game/app/GameController.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quenvale::GameController;
using quenvale::RewardedAdController;

/// The network delivers on its own thread and wall clock while the frames go on, as a vendor
/// SDK does; these tests are meant for the thread sanitizer as much as for their checks.
class AdsConcurrencyTest : public testing_support::GameHarness {
protected:
    // Set in the constructor because the framework calls SetUp only afterwards, so the harness can
    // find the choice already made.
    AdsConcurrencyTest() { adsDeliverOnFrames = false; }

    /// Steps frames until `done` holds, for at most `seconds` of wall-clock time.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one that already holds succeeds without
        // running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            step();
            // The pause gives the network thread real time to deliver; without it the loop would
            // spin through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(AdsConcurrencyTest, SubscribersComeAndGoWhileTheNetworkRaisesTheAdsEvents) {
    // Starts from the current settings so that only the latency changes. With 1 to 5 ms per
    // answer, the loads finish well inside the ten-second limit.
    sdk::adnetwork::NetworkConfig fast = sdk::adnetwork::AdNetwork::current().config();
    fast.minLatencySeconds = 0.001;
    fast.maxLatencySeconds = 0.005;
    sdk::adnetwork::AdNetwork::current().configure(fast);
    Ostrel::AdNetworkManager manager;
    manager.Init();
    const auto ad = manager.GetRewardedAd(manager.AdData().RewardedVideoTest());
    std::atomic<int> loaded{0};
    ad->AddOnLoaded([&](Ostrel::IInterstitialAd&, const Ostrel::EventArgs&) { ++loaded; });

    constexpr int kLoads = 40;
    for (int i = 0; i < kLoads; ++i) ad->Load();
    int churned = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Subscribing and unsubscribing here overlaps with the network raising events on the same ad.
    // The loop ends after the fortieth loaded event, or at the deadline if some are lost.
    while (loaded < kLoads && std::chrono::steady_clock::now() < end) {
        const Ostrel::EventToken extra = ad->AddOnLoaded([](Ostrel::IInterstitialAd&, const Ostrel::EventArgs&) {});
        const Ostrel::EventToken error = ad->AddOnError([](Ostrel::IInterstitialAd&, const Ostrel::AdErrorEventArgs&) {});
        ad->RemoveOnLoaded(extra);
        ad->RemoveOnError(error);
        ++churned;
    }
    // The permanent subscriber must hear each of the 40 loads, however the list around it changes.
    EXPECT_EQ(loaded.load(), kLoads);
    EXPECT_GT(churned, 0);
}

TEST_F(AdsConcurrencyTest, AControllerWatchesAVideoWhileTheNetworkCallsBackFromItsThread) {
    loadScene(content::scenes::kFirstScene);
    engine::GameObject& owner = engine::GameObject::create("VideoDialog");
    std::atomic<int> rewards{0};
    const std::string zone = GameController::AdsController->AdManager->AdData().RewardedVideoDialogIdleEarn();
    RewardedAdController* video = RewardedAdController::Create(owner, zone, "Dialog idle earn ", [&] { ++rewards; });
    ASSERT_NE(video, nullptr);
    // Show() does nothing until a video is loaded, so the load has to be awaited first.
    ASSERT_TRUE(stepUntil([&] { return video->IsAdLoaded(); }));

    video->Show();
    ASSERT_TRUE(stepUntil([] { return sdk::adnetwork::AdNetwork::current().showing() != nullptr; }));
    ASSERT_TRUE(watchAdToTheEnd());
    ASSERT_TRUE(stepUntil([&] { return rewards.load() > 0; }));
    EXPECT_TRUE(stepUntil([&] { return video->IsAdLoaded(); })) << "the next video loads";
    // The wait above stops at the first reward; ten more frames give a wrong second one the chance
    // to appear.
    step(10);
    EXPECT_EQ(rewards.load(), 1);
}

}  // namespace
