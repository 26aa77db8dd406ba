/*
 * Checks the easing curves through evaluate(): sample values against their formulas, exact end
 * points with clamping outside 0 to 1, and the range of the two curves that do not simply rise.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::evaluate;

struct CurvePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesMatchTheirFormulasAtKnownPoints) {
    // Worked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InQuart at 0.25 is 0.25 to
    // the fourth power. The four OutBounce points fall in its four separate arcs, so each branch
    // is reached.
    const CurvePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 0.5f, 0.5f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},      {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuart, 0.25f, 0.00390625f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.25f, 0.8174097f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.8f, 0.94f},   {Ease::OutBounce, 0.95f, 0.9845313f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-5f) << "curve " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::OutBack, Ease::OutBounce, Ease::InQuart}) {
        // Exact comparison on purpose: a tween that ended a rounding error short would never equal
        // its target value.
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f) << static_cast<int>(ease);
        EXPECT_EQ(evaluate(ease, -0.5f), 0.0f) << "clamped below, curve " << static_cast<int>(ease);
        EXPECT_EQ(evaluate(ease, 1.5f), 1.0f) << "clamped above, curve " << static_cast<int>(ease);
    }
}

TEST(EaseTest, OutBackOvershootsAndOutBounceStaysWithinRange) {
    // Samples 0.01 to 0.99 and keeps the maximum, which exceeds 1 only if the curve overshoots.
    float highestBack = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highestBack = std::max(highestBack, evaluate(Ease::OutBack, t));
        EXPECT_GE(evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(evaluate(Ease::OutBounce, t), 1.0f);
    }
    EXPECT_NEAR(highestBack, 1.1f, 0.01f);  // the 1.70158 overshoot peaks at about 10 %
}

}  // namespace
