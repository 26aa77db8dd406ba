#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalClock.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/IAdManager.h"
#include "game/app/GameController.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/services/AnalyticsController.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::GameController;
using quenvale::RewardedAdController;

/// Notes the application hooks and the frames the game runs.
struct HookJournal : engine::Behaviour {
    std::vector<std::string>* entries = nullptr;
    void OnApplicationPause(bool paused) override { entries->push_back(paused ? "pause" : "resume"); }
};

class RewardedVideoPlayTest : public testing_support::PlayHarness {
protected:
    std::string analyticsText() const {
        std::ifstream in(dataDir / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ads_test::LogCapture logs;
    std::vector<std::string> hooks;
    int rewards = 0;
};

// The whole path of a rewarded video in the play stage, as a phone would run it: the game stops
// and saves while the video holds the screen, the close is a real tap, and the reward reaches
// its owner on the main thread in the frame after.
TEST_F(RewardedVideoPlayTest, AWatchedVideoPausesTheGameOnceAndPaysOnceInTheFrameAfter) {
    engine::GameObject& owner = engine::GameObject::create("VideoDialog");
    owner.addComponent<HookJournal>().entries = &hooks;
    const std::string zone = GameController::AdsController->AdManager->AdData().RewardedVideoDialogSecondChance();
    RewardedAdController* video =
        RewardedAdController::Create(owner, zone, "Dialog second chance ", [this] { ++rewards; });
    ASSERT_NE(video, nullptr);
    stepSeconds(2.0);
    ASSERT_TRUE(video->IsAdLoaded());

    GameController::AnalyticsController->CacheResourceSource("Video", "SecondChance", 25);
    quenvale::Preference::Instance().DataGame.LastOnlineTime = 0;
    video->Show();
    step();  // the overlay takes the screen at the start of this frame
    ASSERT_NE(sdk::adnetwork::AdNetwork::current().showing(), nullptr);
    EXPECT_EQ(hooks, std::vector<std::string>{"pause"});
    const std::int64_t pausedAt = engine::LocalClock::now();
    EXPECT_EQ(quenvale::Preference::Instance().DataGame.LastOnlineTime, pausedAt);
    EXPECT_NE(store->getString("Quenvale", "").find("<LastOnlineTime>" + std::to_string(pausedAt) + "<"), std::string::npos)
        << "saved on pause";
    EXPECT_NE(analyticsText().find("\"itemId\":\"SecondChance\""), std::string::npos) << "cached flows sent on pause";
    EXPECT_EQ(logs.count("[AnalyticsController] --> OnApplicationPause(): all resource events sent on pause"), 1);

    const double gameTime = world->time().frameTime;
    const sdk::adnetwork::AdOverlay* overlay = sdk::adnetwork::AdNetwork::current().showing();
    for (int i = 0; i < 60 * 20 && !overlay->closeButton(); ++i) step();
    ASSERT_TRUE(overlay->closeButton());
    EXPECT_EQ(world->time().frameTime, gameTime) << "no game time passes behind the video";
    const engine::Vec2 close = *overlay->closeButton();
    press(close);
    release(close);
    step();  // the overlay takes the tap and closes
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hooks, std::vector<std::string>{"pause"});
    step();  // the game resumes: the hooks, the network's news, then the game's own frame
    EXPECT_EQ(sdk::adnetwork::AdNetwork::current().showing(), nullptr);
    EXPECT_EQ(hooks, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(video->IsAdLoaded()) << "reloading after the video";

    step(120);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(logs.count("[AnalyticsController] --> OnApplicationPause(): all resource events sent on pause"), 1);
    EXPECT_TRUE(video->IsAdLoaded()) << "the next video is ready";
    EXPECT_EQ(play().GameStatus, quenvale::Game_Status::START);
}

}  // namespace
