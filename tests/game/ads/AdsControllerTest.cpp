/*
 * Checks the ads facade that the first scene brings up: where it sits, which manager it uses, and
 * what it does with banners and interstitials. Each test loads the scene, reaches the facade
 * through GameController and compares its state and its log lines. The log capture is a fixture
 * member, so it listens before the scene loads and also sees what Awake writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/StageScenes.h"
#include "game/ads/AdsController.h"
#include "game/ads/ostrel/AdNetworkManager.h"
#include "game/app/GameController.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quenvale::AdsController;
using quenvale::GameController;

class AdsControllerTest : public testing_support::GameHarness {
protected:
    // Log checks compare whole lines, so the script name prefix is added here.
    std::string line(const std::string& text) const { return std::string(AdsController::_SCRIPT_NAME) + text; }
    ads_test::LogCapture logs;
};

TEST_F(AdsControllerTest, TheRootsFacadeInitialisesTheNetworkOnceInLiveMode) {
    loadScene(content::scenes::kFirstScene);
    // Thirty frames leave room for a repeated initialisation to show up in the count below.
    step(30);
    AdsController* ads = GameController::AdsController.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().transform().parent(), &GameController::Instance()->transform());
    EXPECT_FALSE(ads->IsTest);
    EXPECT_NE(dynamic_cast<Ostrel::AdNetworkManager*>(ads->AdManager.get()), nullptr);
    EXPECT_EQ(logs.count(line("Awake(): Ads Initialized")), 1);
}

TEST_F(AdsControllerTest, BannersAndInterstitialsAreOnlyNoted) {
    loadScene(content::scenes::kFirstScene);
    AdsController& ads = *GameController::AdsController.get();
    EXPECT_FALSE(ads.BannerRequested());
    ads.SetBannerShow(true);
    EXPECT_TRUE(ads.BannerRequested());
    ads.SetBannerShow(false);
    EXPECT_FALSE(ads.BannerRequested());

    // Drops the lines of scene loading, so the comparison covers ShowInterstitial() alone.
    logs.clear();
    ads.ShowInterstitial();
    EXPECT_EQ(ads.InterstitialRequests(), 1);
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{line("ShowInterstitial(): no interstitial is shown in this game")}));
}

}  // namespace
