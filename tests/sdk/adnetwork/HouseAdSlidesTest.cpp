/*
 * Checks which slide HouseAdSlides picks for a clock time, both for an ad that stops on its last
 * slide and for one that goes round, and how long that slide has been up.
 */
#include "sdk/adnetwork/HouseAdSlides.h"

#include <gtest/gtest.h>

#include "sdk/adnetwork/HouseAdTexts.h"

namespace sdk::adnetwork {
namespace {

HouseAdInventory threeSlides() {
    HouseAdInventory inventory;
    for (const char* caption : {"first", "second", "third"}) {
        HouseAdSlide slide;
        slide.caption = caption;
        inventory.slides.push_back(slide);
    }
    return inventory;
}

TEST(HouseAdSlides, AVideoEndsOnItsLastSlideWhileAnInterstitialGoesRound) {
    const HouseAdInventory inventory = threeSlides();
    HouseAdTexts texts("");
    const HouseAdSlides slides(inventory, texts);
    constexpr double T = HouseAdSlides::kSlideSeconds, F = HouseAdSlides::kFadeSeconds;
    struct Case {
        double clock;
        std::size_t video, interstitial;
    };
    // A slide takes over when its fade begins, F before its slot of length T. The round is 3T
    // long, so just after 3T - F the interstitial is back on slide 0 while the video stays on 2.
    const Case cases[] = {
        {0.0, 0, 0},           {T - F - 0.01, 0, 0}, {T - F + 0.01, 1, 1}, {2 * T, 2, 2},
        {3 * T - F + 0.01, 2, 0}, {3 * T + 1.0, 2, 0}, {60.0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.clock << " s");
        EXPECT_EQ(slides.slideAt(c.clock, false), c.video);
        EXPECT_EQ(slides.slideAt(c.clock, true), c.interstitial);
    }
    EXPECT_EQ(slides.caption(1), "second");
    // How long the caption of the slide on screen has shown: from 0 at the start, and from the
    // first frame its slide fades in.
    EXPECT_NEAR(slides.slideShownFor(0.25, false), 0.25, 1e-9);
    EXPECT_NEAR(slides.slideShownFor(T - F + 0.1, false), 0.1, 1e-9);
    // Slide 1 came in at T - F, so at T + 0.2 it has shown for F + 0.2.
    EXPECT_NEAR(slides.slideShownFor(T + 0.2, false), F + 0.2, 1e-9);
    // Slide 2 came in at 2T - F and is not replaced: 3T + 4 less that is F + T + 4.
    EXPECT_NEAR(slides.slideShownFor(3 * T + 4.0, false), F + T + 4.0, 1e-9) << "the last slide of a video stays";
}

}  // namespace
}  // namespace sdk::adnetwork
