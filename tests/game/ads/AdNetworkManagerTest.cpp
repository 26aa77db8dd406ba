/*
 * Runs the ad manager against the network of a harness game and checks which events an ad raises,
 * in what order and from which thread. The tests set the network up through `start`, subscribe
 * through `watch`, then step game time and compare the recorded strings. Handlers run off the
 * test's thread, so they write the list and the two flags under a mutex, and the checks follow on
 * the main thread. A load has to be given time to finish before a show, or the ad answers with an
 * error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/ostrel/AdNetworkManager.h"
#include "game/ads/ostrel/IRewardedAd.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/GameHarness.h"

namespace {

using Ostrel::AdError;
using sdk::adnetwork::AdNetwork;
using sdk::adnetwork::FillMode;

constexpr const char* kZone = "a9a70f5ecb549405cb2a7f71";

/// The adapter over the real network of a game run, with the real house ads.
class AdNetworkManagerTest : public testing_support::GameHarness {
protected:
    // `mode` picks how the network answers requests. Passing false for `initialise` leaves out
    // Init(), which is how a test reaches the network's not-initialised message.
    void start(FillMode mode = FillMode::Fill, bool initialise = true) {
        sdk::adnetwork::NetworkConfig config;
        config.mode = mode;
        // The mode is in place before the manager exists, so the first request already meets it.
        AdNetwork::current().configure(config);
        manager = std::make_unique<Ostrel::AdNetworkManager>();
        if (initialise) manager->Init();
    }

    /// Notes every event of `ad` with its sender and thread.
    void watch(Ostrel::IRewardedAd& ad, bool reward = true) {
        // Each subscription holds a copy of this lambda, which keeps `this` and a reference to
        // `ad`. Both must therefore outlive the last event.
        auto note = [this, &ad](Ostrel::IInterstitialAd& sender, std::string what) {
            std::lock_guard lock(mutex);
            events.push_back(what);
            // The flags are and-ed, so one wrong sender or thread leaves them false for the rest
            // of the test. Both sides are compared as IInterstitialAd pointers because the reward
            // event hands over an IRewardedAd.
            sendersRight = sendersRight && &sender == static_cast<Ostrel::IInterstitialAd*>(&ad);
            onNetworkThread = onNetworkThread && std::this_thread::get_id() != mainThread;
        };
        ad.AddOnLoaded([note](Ostrel::IInterstitialAd& s, const Ostrel::EventArgs&) { note(s, "loaded"); });
        ad.AddOnStarted([note](Ostrel::IInterstitialAd& s, const Ostrel::EventArgs&) { note(s, "started"); });
        ad.AddOnClosed([note](Ostrel::IInterstitialAd& s, const Ostrel::EventArgs&) { note(s, "closed"); });
        ad.AddOnError([note](Ostrel::IInterstitialAd& s, const Ostrel::AdErrorEventArgs& e) {
            note(s, std::string(Ostrel::AdErrorName(e.ErrorType)) + ": " + e.Message);
        });
        if (reward)
            ad.AddOnEarnedReward([note](Ostrel::IRewardedAd& s, const Ostrel::AdRewardEventArgs& e) {
                note(s, "reward " + e.Type + " " + std::to_string(e.Amount));
            });
    }
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex);
        return events;
    }

    std::unique_ptr<Ostrel::AdNetworkManager> manager;
    std::mutex mutex;
    std::vector<std::string> events;
    bool sendersRight = true;
    bool onNetworkThread = true;
    // Taken while the fixture is constructed, which happens on the thread that runs the test body.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdNetworkManagerTest, TwoRequestsForOneZoneGiveTwoIndependentAds) {
    start();
    const auto first = manager->GetRewardedAd(kZone);
    const auto second = manager->GetRewardedAd(kZone);
    // Asking twice for one zone must not return a shared ad, or the subscribers of one caller
    // would hear the loads of the other.
    ASSERT_NE(first, second);
    EXPECT_EQ(first->ZoneId(), kZone);
    watch(*first);
    int secondLoaded = 0;
    second->AddOnLoaded([&](Ostrel::IInterstitialAd&, const Ostrel::EventArgs&) { ++secondLoaded; });
    first->Load();
    EXPECT_TRUE(seen().empty()) << "never inside the caller's call";
    stepSeconds(2.0);
    EXPECT_EQ(seen(), std::vector<std::string>{"loaded"});
    // Only `first` was loaded, so an event here would mean that ads of one zone share their
    // subscribers.
    EXPECT_EQ(secondLoaded, 0);
    EXPECT_TRUE(sendersRight);
    EXPECT_TRUE(onNetworkThread);
}

TEST_F(AdNetworkManagerTest, EveryFailureIsAGeneralErrorWithTheNetworksMessage) {
    struct Case {
        const char* name;
        FillMode mode;
        bool initialise;
        bool show;  // show without a load instead of a request
        std::string message;
    };
    // Three cases fail on Load() and the last on Show(); all of them must surface as the same
    // error type, told apart only by the message.
    const std::vector<Case> cases = {
        {"no fill", FillMode::NoFill, true, false, sdk::adnetwork::messages::noFill(kZone)},
        {"network error", FillMode::Fail, true, false, std::string(sdk::adnetwork::messages::kNetworkError)},
        {"not initialised", FillMode::Fill, false, false, std::string(sdk::adnetwork::messages::kNotInitialised)},
        {"show before a load", FillMode::Fill, true, true, sdk::adnetwork::messages::nothingLoaded(kZone)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game, so the loop ends the current one and starts another. The
        // framework's own SetUp and TearDown around the body keep the calls paired. The event list
        // belongs to this fixture and is emptied separately.
        TearDown();
        SetUp();
        events.clear();
        start(c.mode, c.initialise);
        const auto ad = manager->GetRewardedAd(kZone);
        watch(*ad);
        c.show ? ad->Show() : ad->Load();
        stepSeconds(2.0);
        // Comparing the whole list also proves that the failure is reported once and that no
        // loaded or started event slips in beside it.
        EXPECT_EQ(seen(), std::vector<std::string>{"GeneralError: " + c.message});
        EXPECT_TRUE(sendersRight);
    }
}

TEST_F(AdNetworkManagerTest, AWatchedVideoStartsThenRewardsThenCloses) {
    start();
    // The second round has no reward handler, which must drop the reward entry and leave the rest
    // of the sequence as it was.
    for (const bool rewardSubscribed : {true, false}) {
        SCOPED_TRACE(rewardSubscribed ? "with a reward subscriber" : "without one");
        events.clear();
        const auto ad = manager->GetRewardedAd(kZone);
        watch(*ad, rewardSubscribed);
        ad->Load();
        stepSeconds(2.0);
        ad->Show();
        step();
        ASSERT_TRUE(watchAdToTheEnd());
        // The reward has to come before the close. `watch` joins type and amount, so the type "Not
        // Set" with the amount -1 reads "reward Not Set -1".
        const std::vector<std::string> expected =
            rewardSubscribed ? std::vector<std::string>{"loaded", "started", "reward Not Set -1", "closed"}
                             : std::vector<std::string>{"loaded", "started", "closed"};
        EXPECT_EQ(seen(), expected);
        EXPECT_EQ(AdNetwork::current().showing(), nullptr);
        EXPECT_TRUE(sendersRight);
        EXPECT_TRUE(onNetworkThread);
    }
}

}  // namespace
