/*
 * Tests a stripe that rests at the right of its host, crosses to the left at an even speed and
 * starts over. makeShine builds the canvas parts and sets the two times, and at() reads the
 * stripe's local position, which the tests sample as frames are stepped. The sweep runs from plus
 * to minus the host image's width, here from 300 to -300.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "game/effects/FlashEfffect.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::UiBuilder;

constexpr float kHostWidth = 300.0f;

/// A host image on a canvas with a clipped shine area holding the stripe, as the layouts build it.
class FlashEfffectTest : public testing_support::EngineTest {
protected:
    quenvale::FlashEfffect& makeShine(float time, float timeDelay) {
        UiBuilder host = UiBuilder::canvas("Canvas").child("Button").size({kHostWidth, 100}).image(nullptr);
        // The area is inset by 10 on each side, yet the sweep is measured by the host, so the
        // tests expect 300 and not 280.
        UiBuilder area = host.child("Shine").stretch(10, 10, 10, 10).mask();
        UiBuilder stripe = area.child("Flash").anchors({0.5f, 0}, {0.5f, 1}).size({60, 0}).image(nullptr);
        // Starts away from the middle, so that the checks on x and y show the sweep has set both.
        stripe.object().transform().setLocalPosition({-5.0f, 7.0f});
        auto& shine = area.object().addComponent<quenvale::FlashEfffect>();
        shine.Image = &host.get<engine::UiImage>();
        shine.Flash = &stripe.get<engine::UiImage>();
        shine.time = time;
        shine.timeDelay = timeDelay;
        return shine;
    }
    static engine::Vec2 at(const quenvale::FlashEfffect& shine) { return shine.Flash->transform().localPosition(); }
};

TEST_F(FlashEfffectTest, EachSweepRestsAtTheRightThenCrossesToTheLeftInItsTime) {
    struct Case {
        float time;
        float timeDelay;
    };
    for (const Case c : {Case{1.5f, 1.5f}, Case{0.6f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.time << " s after " << c.timeDelay << " s");
        restart();
        quenvale::FlashEfffect& shine = makeShine(c.time, c.timeDelay);
        step();
        EXPECT_FLOAT_EQ(at(shine).x, kHostWidth);
        EXPECT_FLOAT_EQ(at(shine).y, 0.0f) << "each sweep runs along the middle";
        stepSeconds(c.timeDelay - 0.05);
        EXPECT_FLOAT_EQ(at(shine).x, kHostWidth) << "still resting";
        stepSeconds(0.05 + c.time / 2.0);
        // One frame's share of the 600 units: about 6.7 for a 1.5 s sweep and 16.7 for 0.6 s; the
        // check allows one and a half of them.
        const float frameTravel = 2.0f * kHostWidth * kFrame / c.time;
        EXPECT_NEAR(at(shine).x, 0.0f, frameTravel * 1.5f) << "half way at half time: linear";
        stepSeconds(c.time / 2.0 - 0.02);
        EXPECT_LT(at(shine).x, -kHostWidth * 0.9f);
        stepSeconds(0.05);
        EXPECT_FLOAT_EQ(at(shine).x, kHostWidth) << "the next sweep starts again at the right";
        EXPECT_TRUE(shine.Sweeping());
    }
}

TEST_F(FlashEfffectTest, WithTheTemplateTimesASweepStartsEveryThreeSeconds) {
    quenvale::FlashEfffect& shine = makeShine(1.5f, 1.5f);
    int sweeps = 0;
    float last = 0.0f;
    for (int frame = 0; frame < 60 * 9 + 30; ++frame) {
        step();
        const float x = at(shine).x;
        // Counts arrivals at the right, so a run of resting frames counts once; last starts at 0
        // so that the sweep at 0 s counts too. The 570 frames are 9.5 s.
        if (x == kHostWidth && last != kHostWidth) ++sweeps;
        last = x;
    }
    EXPECT_EQ(sweeps, 4) << "at 0, 3, 6 and 9 s";
}

TEST_F(FlashEfffectTest, ZeroTimesLoopOnceAFrameAndMissingPartsDoNothing) {
    quenvale::FlashEfffect& instant = makeShine(0.0f, -1.0f);
    step(10);
    EXPECT_TRUE(instant.Sweeping()) << "it goes on without spinning inside a frame";

    quenvale::FlashEfffect& bare = makeShine(1.5f, 1.5f);
    bare.Image = nullptr;
    step(3);
    EXPECT_FLOAT_EQ(at(bare).x, 0.0f) << "without a host the sweep has no width";
    engine::GameObject& lone = engine::GameObject::create("NoStripe");
    // Has neither image nor stripe; the test asks only that the frames run through.
    lone.addComponent<quenvale::FlashEfffect>();
    step(3);
}

}  // namespace
