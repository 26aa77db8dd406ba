/*
 * Runs the demo scene under the game harness and judges it from the outside. One test samples
 * colours from a screenshot, the other drives the pointer and reads the paddle's position and the
 * contact count. Both load the scene and then step time before they check anything.
 */
#include <cmath>

#include "content/demo/DemoBehaviours.h"
#include "content/demo/DemoScene.h"
#include "engine/render/Camera.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::Image;
using testing_support::GameHarness;

class DemoSceneTest : public GameHarness {};

// Sums the differences of the three colour channels, from 0 to 765. Alpha is ignored.
int colourDistance(Image::Pixel a, Image::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(DemoSceneTest, ScreenshotShowsTheSceneWithItsColours) {
    loadScene(content::demo::kDemoScene);
    step(120);
    const Image frame = screenshot();
    ASSERT_EQ(frame.width(), 720);
    ASSERT_EQ(frame.height(), 1280);

    int distinct = 0;
    const Image::Pixel first = frame.at(0, 0);
    // A 16 pixel grid over 720 by 1280 gives 45 * 80 = 3600 samples, of which more than 200 must
    // differ from the corner.
    for (int y = 0; y < frame.height(); y += 16)
        for (int x = 0; x < frame.width(); x += 16)
            if (colourDistance(frame.at(x, y), first) > 30) ++distinct;
    EXPECT_GT(distinct, 200) << "the frame is not blank";

    struct Probe {
        int x, y;
        Image::Pixel expected;
        const char* what;
    };
    const Probe probes[] = {
        {360, 1220, {90, 190, 80, 255}, "the green ground across the bottom"},
        {120, 40, {40, 60, 125, 255}, "the blue top of the sky"},
        {8, 600, {130, 145, 200, 255}, "the left wall"},
    };
    // A limit of 90 allows about 30 per channel for shading. The ground and sky colours are 50 +
    // 130 + 45 = 225 apart, so one cannot pass for the other.
    for (const Probe& p : probes)
        EXPECT_LT(colourDistance(frame.at(p.x, p.y), p.expected), 90)
            << p.what << " at " << p.x << "," << p.y << " is " << int(frame.at(p.x, p.y).r) << ","
            << int(frame.at(p.x, p.y).g) << "," << int(frame.at(p.x, p.y).b);
}

TEST_F(DemoSceneTest, BallsCrossTheTriggerStripAndThePaddleFollowsThePointer) {
    loadScene(content::demo::kDemoScene);
    auto* counter = world->findObjectOfType<content::demo::DemoContactCounter>();
    auto* paddle = world->findObjectOfType<content::demo::DemoPaddle>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(paddle, nullptr);

    press({620, 300});  // right side of the screen
    // Long enough for the paddle to reach the wall and for a ball to touch the strip.
    stepSeconds(3.0);
    EXPECT_GT(counter->contacts, 0);
    const float rightmost = 4.25f - 1.0f;  // the inner wall edge less the paddle's half width
    EXPECT_NEAR(paddle->transform().position().x, rightmost, 0.05f) << "clamped inside the walls";

    const float target = engine::Camera::main()->screenToWorld({200, 300}).x;
    // The press is still held, so this drags the paddle back from the right wall to a point left
    // of the centre.
    move({200, 300});
    stepSeconds(0.5);
    EXPECT_NEAR(paddle->transform().position().x, target, 0.05f);
}

}  // namespace
