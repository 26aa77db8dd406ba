/*
 * Checks contrast ratios between colours against known values, and then how an outline uses
 * contrast to choose between its own colour and an alternative.
 */
#include <gtest/gtest.h>

#include "engine/render/ColorContrast.h"
#include "engine/ui/Shadow.h"

namespace {

using engine::Color;

TEST(ColorContrast, RatiosRunFromOneToTwentyOne) {
    struct Case {
        Color x, y;
        float ratio;
    };
    // Black on white gives the largest ratio and equal colours the smallest; the first two rows
    // swap the pair to show that order does not matter.
    const Case cases[] = {{Color::black(), Color::white(), 21.0f},
                          {Color::white(), Color::black(), 21.0f},
                          {Color::rgb8(111, 111, 111), Color::rgb8(111, 111, 111), 1.0f},
                          {Color::rgb8(111, 111, 111), Color::white(), 5.02f},
                          {Color::rgb8(118, 118, 118), Color::white(), 4.54f},
                          {Color::rgb8(255, 0, 0), Color::white(), 4.0f}};
    for (const Case& c : cases) EXPECT_NEAR(engine::contrastRatio(c.x, c.y), c.ratio, 0.02f);
}

TEST(ColorContrast, AnEdgeWithAnAlternativeTakesTheColourThatStandsOut) {
    engine::Outline edge;
    edge.effectColor = Color::rgb8(27, 35, 80, 200);
    EXPECT_EQ(edge.colourAgainst(Color::rgb8(111, 111, 111)), edge.effectColor) << "no alternative given";
    edge.contrastColor = Color::white();
    EXPECT_EQ(edge.colourAgainst(Color::white()), edge.effectColor);
    EXPECT_EQ(edge.colourAgainst(Color::rgb8(255, 210, 60)), edge.effectColor);
    // Against this grey the dark edge reaches a ratio of about 3 and white 5.02, so white wins; it
    // takes over the edge's alpha of 200.
    EXPECT_EQ(edge.colourAgainst(Color::rgb8(111, 111, 111)), Color::white().withAlpha(edge.effectColor.a));
}

}  // namespace
