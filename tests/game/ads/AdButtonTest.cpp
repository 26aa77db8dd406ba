/*
 * Checks that an ad button shows a spinner until a video is loaded, and then an icon with a button
 * that takes presses. Ad callbacks are raised through fromNetworkThread(), and each is followed by
 * a step() before the look is checked, so a change is expected by the next frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using quenvale::AdButton;
using AdButtonTest = ads_test::AdsFixture;

TEST_F(AdButtonTest, ShowsTheSpinnerWhileLoadingAndTheIconWithAWorkingButtonWhenReady) {
    engine::GameObject& owner = makeOwner(true);
    AdButton& adButton = *owner.getComponentInChildren<AdButton>();
    create(owner);
    step();
    EXPECT_TRUE(adButton.Load->gameObject().activeSelf());
    EXPECT_FALSE(adButton.Icon->gameObject().activeSelf());
    adButton.Button->press();
    EXPECT_EQ(clicks, 0) << "a button without a video ignores taps";

    fromNetworkThread([&] { manager->latest().raiseLoaded(); });
    step();
    EXPECT_FALSE(adButton.Load->gameObject().activeSelf());
    EXPECT_TRUE(adButton.Icon->gameObject().activeSelf());
    adButton.Button->press();
    EXPECT_EQ(clicks, 1);

    fromNetworkThread([&] { manager->latest().raiseClosed(); });  // the reload after a video
    step();
    EXPECT_TRUE(adButton.Load->gameObject().activeSelf());
    EXPECT_FALSE(adButton.Icon->gameObject().activeSelf());
}

TEST_F(AdButtonTest, TheSpinnerTurnsClockwiseOnceEveryTwoSecondsAtAnEvenSpeed) {
    engine::GameObject& owner = makeOwner(true);
    AdButton& adButton = *owner.getComponentInChildren<AdButton>();
    create(owner);
    step();  // Start, and the spin's first update
    engine::Transform& spinner = adButton.Load->transform();
    const double start = spinner.rotation();
    const auto turnedAfter = [&](double seconds) {
        stepSeconds(seconds);
        // Taking off two whole turns keeps the angle but makes the value negative even if
        // rotation() wraps, so fmod() yields a clockwise turn: a reading 270 above the start
        // becomes -450 and then -90.
        return std::fmod(spinner.rotation() - start - 720.0, 360.0);
    };
    EXPECT_NEAR(turnedAfter(0.5), -90.0, 1.0);
    EXPECT_NEAR(turnedAfter(0.5), -180.0, 1.0);
    // The waits add up: 5.5 seconds at 180 degrees a second is 990, two laps and 270.
    EXPECT_NEAR(turnedAfter(4.5), -270.0, 1.0) << "it keeps turning, lap after lap";
}

TEST_F(AdButtonTest, WithoutAControllerItKeepsItsLoadingLook) {
    engine::GameObject& owner = makeOwner(true);
    AdButton& adButton = *owner.getComponentInChildren<AdButton>();
    // create() is not called here, so even after three frames nothing has switched the button on.
    step(3);
    EXPECT_TRUE(adButton.Load->gameObject().activeSelf());
    EXPECT_FALSE(adButton.Icon->gameObject().activeSelf());
    EXPECT_FALSE(adButton.Button->enabled());
}

}  // namespace
