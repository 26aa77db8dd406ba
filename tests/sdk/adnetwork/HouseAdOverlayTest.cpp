/*
 * Drives HouseAdOverlay frame by frame with made-up pointer events and checks when it may be
 * closed, which gestures close it and how far it counts as played. Each test builds its own
 * overlay, lets play() run it without input, then hands press, move and release events to frame()
 * and reads the state back. Where the close button sits is not written down here: closeSpot() asks
 * an overlay that has no waiting time. Tests that leave the timing braces empty rely on the
 * default lengths, by which a rewarded ad is closable after 15 s and an interstitial after 5 s.
 */
#include "sdk/adnetwork/HouseAdOverlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"

namespace sdk::adnetwork {
namespace {

using engine::PointerEvent;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

/// Frames of 1/60 s until the overlay's clock reaches `seconds`.
void play(HouseAdOverlay& ad, double seconds) {
    while (ad.clock() + 0.5 * kFrame < seconds) ad.frame(kFrame, {});
}

// Press and release go into separate frames, so a tap also moves the ad's clock on by two frames,
// about 0.033 s.
void tap(HouseAdOverlay& ad, Vec2 at) {
    const std::vector<PointerEvent> press{{PointerEvent::Kind::Press, at}};
    const std::vector<PointerEvent> release{{PointerEvent::Kind::Release, at}};
    ad.frame(kFrame, press);
    ad.frame(kFrame, release);
}

/// Where the close button will be: it reports its centre only once pressable.
Vec2 closeSpot() {
    // With both waits at zero the button is pressable before any frame has run, so the optional
    // can be dereferenced at once.
    HouseAdOverlay probe(AdKind::Interstitial, {.rewardedSeconds = 0, .interstitialSkipSeconds = 0}, {});
    return *probe.closeButton();
}

struct TimingCase {
    AdKind kind;
    double playedSeconds;
    bool closable;
    // Stays false for an interstitial, even after 30 s: being closable and being played to the end
    // are separate answers, and only the rewarded rows turn both true together.
    bool playedToEnd;
    // The countdown in whole seconds, rounded up: 14.9 s into 15 leaves 0.1 s and still reads 1,
    // so 0 appears only together with closable.
    int secondsLeft;
};

TEST(HouseAdOverlay, CloseButtonAndRewardFollowTheAdsOwnClock) {
    const AdOverlayTiming timing{.rewardedSeconds = 15.0, .interstitialSkipSeconds = 5.0};
    const TimingCase cases[] = {
        {AdKind::Rewarded, 0.0, false, false, 15},     {AdKind::Rewarded, 0.5, false, false, 15},
        {AdKind::Rewarded, 5.0, false, false, 10},     {AdKind::Rewarded, 14.9, false, false, 1},
        {AdKind::Rewarded, 15.0, true, true, 0},       {AdKind::Rewarded, 20.0, true, true, 0},
        {AdKind::Interstitial, 0.0, false, false, 5},  {AdKind::Interstitial, 4.9, false, false, 1},
        {AdKind::Interstitial, 5.0, true, false, 0},   {AdKind::Interstitial, 30.0, true, false, 0},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kind == AdKind::Rewarded ? "rewarded" : "interstitial") << " at "
                                        << c.playedSeconds << " s");
        HouseAdOverlay ad(c.kind, timing, {});
        // play() stops at the frame nearest the target, as sums of 1/60 s do not land exactly on
        // it: 14.9 s is 894 frames, 15 s is 900.
        play(ad, c.playedSeconds);
        EXPECT_EQ(ad.kind(), c.kind);
        EXPECT_EQ(ad.closable(), c.closable);
        // The button's position and closable() must agree in each row, since callers take a
        // missing position to mean that nothing can be pressed.
        EXPECT_EQ(ad.closeButton().has_value(), c.closable);
        EXPECT_EQ(ad.playedToEnd(), c.playedToEnd);
        EXPECT_EQ(ad.secondsUntilClosable(), c.secondsLeft);
        EXPECT_FALSE(ad.closed());
    }
}

TEST(HouseAdOverlay, ATapOnTheCloseButtonClosesOnlyOnceItShows) {
    for (const AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
        HouseAdOverlay ad(kind, {}, {});
        tap(ad, closeSpot());  // nothing to press yet
        // The tap above has already used two frames; play() counts to an absolute clock time, so
        // it runs only what is left.
        play(ad, kind == AdKind::Rewarded ? 15.0 : 5.0);
        ASSERT_FALSE(ad.closed());
        ASSERT_TRUE(ad.closeButton());
        tap(ad, *ad.closeButton());
        EXPECT_TRUE(ad.closed());
        EXPECT_FALSE(ad.closeButton()) << "a closed ad has nothing left to press";
        // A closed ad must ignore further frames, so its clock has to read exactly the same after
        // one more.
        const double stopped = ad.clock();
        ad.frame(kFrame, {});
        EXPECT_EQ(ad.clock(), stopped);
    }
}

TEST(HouseAdOverlay, PressesThatAreNotATapOnTheButtonDoNothing) {
    HouseAdOverlay ad(AdKind::Rewarded, {}, {});
    play(ad, 15.0);
    const Vec2 button = *ad.closeButton();
    // Two units past the button's reach, so that a point this far left of the centre is a near
    // miss.
    const float beyond = ad.closeButtonReach() + 2.0f;
    using K = PointerEvent::Kind;
    const std::vector<std::vector<PointerEvent>> gestures = {
        {{K::Press, {100, 100}}, {K::Release, {100, 100}}},                          // elsewhere
        {{K::Press, button - Vec2{beyond, 0}}, {K::Release, button - Vec2{beyond, 0}}},  // just beside it
        {{K::Press, button}, {K::Move, {100, 100}}, {K::Release, {100, 100}}},        // slid off the button
        {{K::Press, {100, 100}}, {K::Move, button}, {K::Release, button}},            // slid onto it
        {{K::Release, button}},                                                      // a release alone
        {{K::Press, button}},                                                        // still held
    };
    // Each gesture arrives whole in a single frame() call, and all of them share one overlay, so
    // their order matters. The last one leaves the button held, which the release after the loop
    // completes; a gesture that left a press behind would spoil the ones after it.
    for (const auto& gesture : gestures) ad.frame(kFrame, gesture);
    EXPECT_FALSE(ad.closed());
    ad.frame(kFrame, std::vector<PointerEvent>{{K::Release, button}});
    EXPECT_TRUE(ad.closed()) << "the held press let go on the button";
}

TEST(HouseAdOverlay, APressHeldFromBeforeTheButtonAppearedDoesNotCloseIt) {
    HouseAdOverlay ad(AdKind::Interstitial, {}, {});
    const Vec2 spot = closeSpot();
    // Pressed on the first frame, about 5 s before there is a button, and let go after 6 s when it
    // shows. The release lands on the button, but the press did not, so the two make no tap.
    ad.frame(kFrame, std::vector<PointerEvent>{{PointerEvent::Kind::Press, spot}});
    play(ad, 6.0);
    ad.frame(kFrame, std::vector<PointerEvent>{{PointerEvent::Kind::Release, spot}});
    EXPECT_FALSE(ad.closed());
}

TEST(HouseAdOverlay, TheCloseButtonSitsTopRightInsideTheGameArea) {
    const Vec2 spot = closeSpot();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    EXPECT_GT(spot.x, width * 0.75f);
    EXPECT_LT(spot.x, width);
    // y grows upwards, so the top of the screen is near the full height.
    EXPECT_GT(spot.y, height * 0.85f);
    EXPECT_LT(spot.y, height);
}

TEST(HouseAdOverlay, BadLengthsLeaveTheAdClosableAndOddFramesStopNoClock) {
    // A negative length counts as already over: the ad is closable and played to the end before
    // its first frame.
    HouseAdOverlay ad(AdKind::Rewarded, {.rewardedSeconds = -3.0, .interstitialSkipSeconds = 5.0}, {});
    EXPECT_TRUE(ad.closable());
    EXPECT_TRUE(ad.playedToEnd());
    HouseAdOverlay video(AdKind::Rewarded, {}, {});
    // A negative or NaN frame length must add nothing; a NaN let into the clock would make it NaN
    // for good.
    video.frame(-1.0f, {});
    video.frame(std::numeric_limits<float>::quiet_NaN(), {});
    EXPECT_EQ(video.clock(), 0.0);
    EXPECT_FLOAT_EQ(video.progress(), 0.0f);
    // 7.5 s is half of the default 15 s. The tolerance of 0.01 is 0.15 s of play, or nine frames.
    play(video, 7.5);
    EXPECT_NEAR(video.progress(), 0.5f, 0.01f);
}

TEST(HouseAdOverlay, MadeFromTheRegisteredInventory) {
    auto ad = makeHouseAd(AdKind::Rewarded, {.rewardedSeconds = 1.0, .interstitialSkipSeconds = 5.0});
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->kind(), AdKind::Rewarded);
    // Sixty frames of 1/60 s add up to the one second asked for above.
    for (int i = 0; i < 60; ++i) ad->frame(kFrame, {});
    EXPECT_TRUE(ad->playedToEnd());
}

}  // namespace
}  // namespace sdk::adnetwork
