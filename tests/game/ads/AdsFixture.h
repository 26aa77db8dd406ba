#pragma once
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdButton.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/game/GameHarness.h"

namespace ads_test {

using quenvale::AdsController;
using quenvale::RewardedAdController;

inline constexpr const char* kUnit = "Dialog game over ";
inline constexpr const char* kZone = "3c40f2c6fa49a3b8b7e4c270";

/// A root with its ads facade over a fake ad manager, and the owner of one placement.
class AdsFixture : public testing_support::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        manager = std::make_shared<FakeAdManager>();
        engine::SceneRegistry::add("AdsRoot", [this] {
            auto& root = engine::GameObject::create("GameController");
            auto& ads = engine::GameObject::create("AdsController", &root.transform()).addComponent<AdsController>();
            ads.AdManager = manager;  // before it wakes at the end of the build
            root.addComponent<quenvale::GameController>();
        });
        loadScene("AdsRoot");
    }

    /// The owner's object, with or without a video button.
    engine::GameObject& makeOwner(bool withButton) {
        auto dialog = engine::UiBuilder::canvas("Dialog");
        if (withButton) {
            auto video = dialog.child("VideoButton").image(nullptr).button([this] { ++clicks; });
            auto& adButton = video.object().addComponent<quenvale::AdButton>();
            adButton.Button = &video.get<engine::Button>();
            adButton.Load = &video.child("Load").image(nullptr).get<engine::UiImage>();
            adButton.Icon = &video.child("Icon").image(nullptr).get<engine::UiImage>();
        }
        return dialog.object();
    }

    RewardedAdController& create(engine::GameObject& owner) {
        RewardedAdController* made = RewardedAdController::Create(owner, kZone, kUnit, [this] { ++rewards; });
        EXPECT_NE(made, nullptr);
        return *made;
    }

    /// Raises on the ad from another thread, as the network does.
    template <class Raise>
    static void fromNetworkThread(Raise raise) {
        std::thread network(raise);
        network.join();
    }

    std::string line(const std::string& method, const std::string& text) const {
        return std::string(RewardedAdController::_SCRIPT_NAME) + method + "(): " + text;
    }

    std::shared_ptr<FakeAdManager> manager;
    int rewards = 0;
    int clicks = 0;
    ads_test::LogCapture logs;
};

}  // namespace ads_test
