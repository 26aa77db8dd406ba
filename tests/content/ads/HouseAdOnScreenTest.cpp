/*
 * Plays a rewarded video inside the running game and checks what the player sees and what the
 * network reports. showVideo loads and opens the video, and its callbacks record the outcome in
 * closed and rewarded. The test then looks at the progress bar halfway, taps too early, and lets
 * the video run out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "tests/support/game/GameHarness.h"

namespace {

using sdk::adnetwork::AdNetwork;

class HouseAdOnScreen : public testing_support::GameHarness {
protected:
    /// Loads a rewarded video and shows it, stepping until it holds the screen.
    void showVideo() {
        auto& network = AdNetwork::current();
        network.initialise("house-ad-test");
        bool loaded = false;
        network.requestRewardedVideo("zone", {.loaded = [&](const std::string&) { loaded = true; }, .failed = {}});
        // Stops as soon as the callback has set loaded; the limit of 180 steps turns a load that
        // never finishes into a failed assertion instead of a hang.
        for (int i = 0; i < 180 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        network.show("zone", {.opened = {},
                              .closed = [this](const std::string&) { closed = true; },
                              .rewardEarned = [this](const std::string&) { rewarded = !closed; },
                              .failed = {}});
        step(2);
        ASSERT_TRUE(network.showing());
        ASSERT_TRUE(world->framesSuspended());
    }

    bool closed = false;
    bool rewarded = false;
};

/// Golden, as the progress bar's fill is.
bool golden(engine::Rgba8 p) { return p.r > 200 && p.g > 110 && p.b < 110; }

TEST_F(HouseAdOnScreen, TheVideoIsWhatTheScreenShowsUntilItsCloseButtonIsTapped) {
    loadScene("Main");
    showVideo();
    step(7 * 60);  // about half the video
    const engine::Image shown = screenshot();
    const float unit = engine::Screen::height() / 1280.0f;
    // Screenshot rows count down from the top, so on a screen 1280 high this is row 1246, near the
    // bottom.
    const auto barRow = static_cast<int>(1246.0f * unit);
    EXPECT_TRUE(golden(shown.at(static_cast<int>(engine::Screen::width() * 0.3f), barRow)))
        << "the bar is filled up to about half";
    EXPECT_FALSE(golden(shown.at(static_cast<int>(engine::Screen::width() * 0.7f), barRow)));
    EXPECT_FALSE(AdNetwork::current().showing()->closeButton()) << "nothing to close before the end";

    // A tap where the button will be does nothing yet.
    const engine::Vec2 corner{engine::Screen::width() - 78.0f * unit, engine::Screen::height() - 78.0f * unit};
    press(corner);
    release(corner);
    step(2);
    EXPECT_TRUE(AdNetwork::current().showing());

    ASSERT_TRUE(watchAdToTheEnd());
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(closed);
}

}  // namespace
