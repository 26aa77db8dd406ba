/*
 * Checks how a ball looks and behaves as its hit points change, from colour, number and score to
 * splitting, bouncing, pausing and fading out. Most tests place balls on the fixture's field, call
 * a method or let frames run, and read the ball's state back. The number tests work on pictures
 * instead: numberAt turns the difference between two screenshots into a NumberMask, and overlap
 * tells how alike two masks are. Tests of a look or a place make the ball kinematic or pause it,
 * so that it holds still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/PlayArt.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameColor.h"
#include "game/ui/PlayUI.h"
#include "tests/game/field/FieldFixture.h"

namespace {

using quenvale::Ball;
using quenvale::Game_Status;

TEST(BallLook, HitPointsPickTheColourAndTheNumberSize) {
    struct Case {
        float hearth;
        int colour;
        float textScale;
    };
    // The cases sit on both sides of the limits. A colour limit belongs to the lower band, a text
    // limit to the higher one: 10 points still give colour 1 but already the smaller scale 0.2,
    // while 9.5 gives colour 1 with 0.3.
    const Case cases[] = {{0.5f, 0, 0.3f},   {5.0f, 0, 0.3f},    {5.1f, 1, 0.3f},     {9.5f, 1, 0.3f},
                          {10.0f, 1, 0.2f},  {10.1f, 2, 0.2f},   {99.9f, 5, 0.2f},    {100.0f, 5, 0.14f},
                          {640.0f, 7, 0.14f}, {641.0f, 8, 0.14f}, {1e30f, 8, 0.14f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hearth);
        EXPECT_EQ(Ball::ColorIndexFor(c.hearth), c.colour);
        EXPECT_FLOAT_EQ(Ball::TextScaleFor(c.hearth), c.textScale);
    }
}

class BallTest : public field_tests::FieldTest {};

TEST_F(BallTest, TheNumberShowsThePointsRoundedUpAndTheBallTakesItsColour) {
    Ball& ball = makeBall(2, 200.0f);
    struct Case {
        float hearth;
        const char* shown;
        float scale;
    };
    // The scale follows the points themselves, not the rounded number: 99.9 reads as "100" yet
    // keeps 0.2, the scale for points below 100.
    for (const Case c : {Case{9.5f, "10", 0.3f}, {99.9f, "100", 0.2f}, {1234.0f, "1.2k", 0.14f}}) {
        ball.SetHearth(c.hearth);
        EXPECT_EQ(ball.WorldText->text, c.shown);
        EXPECT_FLOAT_EQ(ball.WorldText->transform().localScale().x, c.scale);
        EXPECT_EQ(ball.SpriteView->color, quenvale::GameColor::GAME_COLOR[Ball::ColorIndexFor(c.hearth)]);
        // The outline copies follow the number.
        for (auto* copy : ball.WorldText->gameObject().getComponentsInChildren<engine::WorldText>(true))
            EXPECT_EQ(copy->text, c.shown);
    }
    // Infinity has no agreed text here; the number just must not come out blank.
    ball.SetHearth(INFINITY);
    EXPECT_FALSE(ball.WorldText->text.empty());
}

TEST_F(BallTest, ABallMadeWithoutPointsStartsWithOne) {
    // NaN compares false with everything, so a plain check for zero or less would let it through;
    // it must end up as 1 like the others.
    for (float hearth : {0.0f, -3.0f, NAN}) {
        Ball& ball = makeBall(1, hearth);
        EXPECT_EQ(ball.OrigilHearth, 1);
        EXPECT_FLOAT_EQ(ball.Hearth, 1.0f);
        EXPECT_EQ(ball.WorldText->text, "1");
    }
}

TEST_F(BallTest, WorldRadiusFollowsThePlayfieldWidth) {
    // The expected radii hold for this width alone. They are 0.14, 0.2, 0.3 and 0.44 of it, for
    // example 2.8125 * 0.2 = 0.5625 for size 1.
    ASSERT_FLOAT_EQ(field().HorzExtent, 2.8125f);
    const float expected[] = {0.39375f, 0.5625f, 0.84375f, 1.2375f};
    for (int size = 0; size < 4; ++size) {
        Ball& ball = makeBall(size, 5.0f);
        EXPECT_NEAR(ball.WorldRadius(), expected[size], 1e-5f) << size;
        // The collider has to match the drawn radius, or balls would touch things at a distance
        // that differs from what is seen.
        EXPECT_NEAR(ball.CircleShape->bounds().extents.x, expected[size], 1e-4f) << size;
    }
}

TEST_F(BallTest, OnlyHitsAfterTheFirstPulseTheBall) {
    Ball& ball = makeBall(2, 20.0f);
    // The scale at rest is taken before any frame runs, so a pulse set off by the first points
    // given to the ball would show in the next check.
    const float rest = ball.transform().localScale().x;
    step();
    EXPECT_FLOAT_EQ(ball.transform().localScale().x, rest);

    ball.Bleed(1.0f);
    step();
    // One frame after the hit the ball is more than 5 percent larger, and 0.1 seconds later it is
    // back at exactly its old scale.
    EXPECT_GT(ball.transform().localScale().x, rest * 1.05f);
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(ball.transform().localScale().x, rest);
}

TEST_F(BallTest, SurvivalScoreCountsOnlyThePointsAHitTakes) {
    play().SurvivalMode = true;
    auto& hud = *play().PlayUI;
    hud.Score = 0;
    Ball& strong = makeBall(1, 10.0f, {-1.0f, 1.0f});
    strong.Bleed(3.0f);
    EXPECT_EQ(hud.Score, 3);
    EXPECT_FLOAT_EQ(strong.Hearth, 7.0f);

    Ball& weak = makeBall(1, 2.0f, {1.0f, 1.0f});
    weak.Bleed(3.0f);
    EXPECT_EQ(hud.Score, 3 + 0 + 2);  // the split adds its 2, the hit nothing
    // The hit of 3 exceeds the 2 points left, and the points stop at 0 instead of going to -1.
    EXPECT_FLOAT_EQ(weak.Hearth, 0.0f);
}

TEST_F(BallTest, HitsCountOnlyWhilePlaying) {
    Ball& ball = makeBall(1, 10.0f);
    // The same ball is used for all three states, so a hit that counted in one of them would also
    // show in the next.
    for (Game_Status status : {Game_Status::START, Game_Status::WAIT, Game_Status::GAMEOVER}) {
        play().GameStatus = status;
        ball.Bleed(3.0f);
        EXPECT_FLOAT_EQ(ball.Hearth, 10.0f);
    }
}

TEST_F(BallTest, ABallFarBelowTheFieldSplitsWhereItIs) {
    Ball& ball = makeBall(1, 4.0f, {0.5f, -31.0f});
    // Without gravity the ball stays at y = -31, so the children's height can be checked against
    // the place where it was put.
    ball.Body->setGravityScale(0.0f);
    step();
    const auto left = balls();
    ASSERT_EQ(left.size(), 2u);
    for (Ball* child : left) {
        EXPECT_EQ(child->Size, 0);
        EXPECT_NEAR(child->transform().position().y, -31.0f, 0.2f);
    }
}

TEST_F(BallTest, BallsBounceBelowTheTopAndSmallerOnesLower) {
    // Indexed by ball size; only entries 3 and 0 are filled.
    float peaks[4] = {};
    for (int size : {3, 0}) {
        Ball& ball = makeBall(size, 500.0f, {size == 3 ? -1.0f : 1.0f, 0.0f});
        int bounces = 0;
        bool falling = false;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            step();
            const float vy = ball.Body->velocity().y;
            // A bounce is an upward speed after a fall, so a ball that merely keeps rising is
            // counted once.
            if (vy > 0.0f && falling) ++bounces;
            // A speed of exactly zero keeps the falling flag as it was, so a frame at rest between
            // fall and rise does not lose the bounce.
            falling = vy < 0.0f || (falling && vy == 0.0f);
            // Measures the top of the ball, not its centre, and only from the first bounce on, so
            // the drop from the starting height does not count.
            if (bounces > 0) peaks[size] = std::max(peaks[size], ball.transform().position().y + ball.WorldRadius());
        }
        EXPECT_GE(bounces, 2) << size;
        // Takes this ball out of the game and off the field's list, so that the next size bounces
        // without it.
        engine::destroy(ball.gameObject());
        field().RemoveBall(ball);
    }
    EXPECT_LT(peaks[3], 5.0f);
    EXPECT_GT(peaks[3], 2.5f);
    EXPECT_LT(peaks[0], peaks[3] - 2.0f);
}

TEST_F(BallTest, LandingsShakeTheCameraAndLeaveItWhereItWas) {
    // A hand-made contact with the ground, passed straight to the ball, sets off a landing at a
    // chosen moment without waiting for a fall.
    engine::Collision2D landing;
    landing.gameObject = &field().Ground->gameObject();
    auto& camera = engine::Camera::main()->transform();
    const engine::Vec2 rest = camera.position();
    Ball& big = makeBall(3, 50.0f, {-1.0f, -2.0f});
    Ball& small = makeBall(0, 50.0f, {1.0f, -3.0f});
    big.OnCollisionEnter2D(landing);
    stepSeconds(0.1);
    EXPECT_NE(camera.position(), rest);
    // The landings come at 0, 0.1 and 0.3 seconds. If a later shake took the displaced camera
    // position as its rest, the camera would end up off its place, which the exact comparison at
    // the end would show.
    small.OnCollisionEnter2D(landing);  // lands while the camera is still shaking
    stepSeconds(0.2);
    big.OnCollisionEnter2D(landing);
    stepSeconds(0.6);
    EXPECT_EQ(camera.position(), rest);
}

TEST_F(BallTest, PauseFreezesTheBallAndResumeGivesBackItsMotion) {
    Ball& ball = makeBall(2, 20.0f, {0.0f, 2.0f});
    stepSeconds(0.3);
    const engine::Vec2 falling = ball.Body->velocity();
    // The ball must really be falling before the pause, otherwise getting its speed back would
    // prove nothing.
    ASSERT_LT(falling.y, -0.5f);

    ball.Pause();
    const engine::Vec2 at = ball.transform().position();
    stepSeconds(0.5);
    EXPECT_EQ(ball.transform().position(), at);
    // While paused the collider is a trigger, so other bodies pass through the ball instead of
    // pushing it.
    EXPECT_TRUE(ball.CircleShape->isTrigger());

    ball.Resume();
    EXPECT_FALSE(ball.CircleShape->isTrigger());
    EXPECT_FLOAT_EQ(ball.Body->gravityScale(), 0.7f);
    EXPECT_NEAR(ball.Body->velocity().y, falling.y, 1e-4f);
    step();
    EXPECT_LT(ball.transform().position().y, at.y);
}

TEST_F(BallTest, DestroyBallFadesThePictureTheFaceAndTheNumberThenRemovesTheBall) {
    Ball& ball = makeBall(2, 20.0f);
    // Turns false once the ball is destroyed, so it must be checked before the ball is read again.
    engine::Ref<Ball> handle = &ball;
    ball.DestroyBall();
    stepSeconds(0.15);
    ASSERT_TRUE(handle);
    EXPECT_LT(ball.SpriteView->color.a, 0.9f);
    EXPECT_FLOAT_EQ(ball.WorldText->color.a, ball.SpriteView->color.a);
    ASSERT_TRUE(ball.Eye);
    EXPECT_FLOAT_EQ(ball.Eye->color.a, ball.SpriteView->color.a);
    // By now 0.29 seconds have passed: the face is nearly clear but the ball still exists. It has
    // to be gone by 0.59 seconds.
    stepSeconds(0.14);
    ASSERT_TRUE(handle);
    EXPECT_LT(ball.Eye->color.a, 0.05f);
    stepSeconds(0.3);
    EXPECT_FALSE(handle);
}

/// The pixels the ball's number covers (the number with its outline), cut to their bounding box.
struct NumberMask {
    // The pixels are stored row by row, so pixel (x, y) is at y * width + x and the list holds
    // width * height entries. A mask with no pixels keeps both sizes at 0.
    int width = 0, height = 0;
    std::vector<bool> on;
    // Outside the box a pixel reads as not set, which lets masks of different sizes be compared
    // without special cases.
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
    /// Share of the pixels set in either mask that are set in both, `other` turned half a turn when asked.
    float overlap(const NumberMask& other, bool turned = false) const {
        // Both masks are laid on top of each other at their top left corners. With 6 pixels set in
        // both and 8 set in either the result is 0.75; equal masks give 1.
        int both = 0, either = 0;
        for (int y = 0; y < std::max(height, other.height); ++y)
            for (int x = 0; x < std::max(width, other.width); ++x) {
                const bool mine = at(x, y);
                // Half a turn reads the other mask from its far corner, so (0, 0) takes the pixel
                // at (width - 1, height - 1).
                const bool theirs = turned ? other.at(other.width - 1 - x, other.height - 1 - y) : other.at(x, y);
                both += mine && theirs;
                either += mine || theirs;
            }
        // Two empty masks give 0 rather than a division by zero, so a missing number can never
        // pass as a match.
        return either ? static_cast<float>(both) / static_cast<float>(either) : 0.0f;
    }
};

class BallNumberTest : public field_tests::FieldTest {
protected:
    // Draws the field with and without the number and keeps the pixels that change. The ball stays
    // at the given rotation afterwards.
    NumberMask numberAt(Ball& ball, float degrees) {
        ball.transform().setRotation(degrees);
        step(2);  // drawn where it now stands, whatever the drawing smooths between steps
        const auto texts = ball.WorldText->gameObject().getComponentsInChildren<engine::WorldText>(true);
        const engine::Image shown = screenshot();
        // Hides the number together with its outline copies. No step runs between the two shots,
        // so nothing else moves.
        for (auto* text : texts) text->color.a = 0.0f;
        const engine::Image hidden = screenshot();
        // Makes the number visible again, or the next call would find no difference and return an
        // empty mask.
        for (auto* text : texts) text->color.a = 1.0f;
        int x0 = shown.width(), y0 = shown.height(), x1 = -1, y1 = -1;
        std::vector<bool> changed(static_cast<std::size_t>(shown.width() * shown.height()));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const engine::Rgba8 a = shown.at(x, y), b = hidden.at(x, y);
                const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // A pixel counts when its most changed channel differs by at least 60, which drops
                // faint changes along soft edges.
                if (diff < 60) continue;
                changed[static_cast<std::size_t>(y * shown.width() + x)] = true;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        NumberMask mask;
        // x1 is still -1 when no pixel changed; returning here avoids cutting out a box that does
        // not exist.
        if (x1 < 0) return mask;
        mask.width = x1 - x0 + 1;
        mask.height = y1 - y0 + 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) mask.on.push_back(changed[static_cast<std::size_t>(y * shown.width() + x)]);
        return mask;
    }
};

TEST_F(BallNumberTest, TheNumberReadsUprightWhileTheBallSpins) {
    Ball& ball = makeBall(3, 7.0f);
    ball.Body->setKinematic(true);
    ball.Eye->gameObject().setActive(false);  // white eyes would blur the number's outline
    stepSeconds(1.5);
    EXPECT_GT(std::abs(ball.transform().rotation()), 45.0f) << "the ball spins";
    ball.Pause();  // holds the spin, so the turns below stay as set

    // The mask at zero degrees is the reference. A number that turned with the ball would match it
    // poorly at the angles below.
    const NumberMask still = numberAt(ball, 0.0f);
    ASSERT_GT(still.width, 10);
    for (float degrees : {90.0f, 180.0f, 250.0f}) {
        SCOPED_TRACE(degrees);
        const NumberMask turned = numberAt(ball, degrees);
        EXPECT_GT(still.overlap(turned), 0.8f);
        // The 7 differs clearly from itself turned by half a turn, so this shows that the overlap
        // can tell an upright number from one that is upside down.
        if (degrees == 180.0f) {
            EXPECT_LT(still.overlap(turned, true), 0.6f) << "a turned 7 would look like this";
        }
    }
    // Its place on the ball turns with the body: half a turn puts it above the centre.
    EXPECT_GT(ball.WorldText->transform().position().y, ball.transform().position().y);
}

}  // namespace

namespace {

class BallLookTest : public field_tests::FieldTest {};

/// Balls of the four sizes in the four pictures on the field; with QUENVALE_FIELD_SHOT set, the picture is written there.
TEST_F(BallLookTest, TintedBallsKeepWhiteEyesAndAReadableNumber) {
    // The four values give one, two and three digits and the shortened form with k, paired with
    // sizes 0 to 3.
    const float hearths[] = {3.0f, 42.0f, 150.0f, 1234.0f};
    const engine::Vec2 spots[] = {{-1.9f, -2.9f}, {1.4f, -1.8f}, {-1.0f, 1.0f}, {1.2f, 2.6f}};
    std::vector<Ball*> made;
    for (int size = 0; size < 4; ++size) {
        Ball& ball = makeBall(size, hearths[size], spots[size]);
        // Holds the ball where it was put, so the balls do not fall before the picture is taken.
        ball.Body->setKinematic(true);
        // The pictures count from 1 and the sizes from 0, hence the + 1.
        ball.SpriteView->sprite = engine::Resources<engine::Sprite>::load(content::art::ballSpritePath(size + 1));
        made.push_back(&ball);
    }
    step();
    const engine::Image shot = screenshot();
    if (const char* path = std::getenv("QUENVALE_FIELD_SHOT")) {
        std::string error;
        EXPECT_TRUE(engine::writePng(shot, path, error)) << error;
    }
    auto* camera = engine::Camera::main();
    for (Ball* ball : made) {
        SCOPED_TRACE(ball->Size);
        const float R = ball->WorldRadius();
        const engine::Vec2 centre = ball->transform().position();
        auto pixel = [&](engine::Vec2 point) {
            const engine::Vec2 p = camera->worldToScreen(point);
            return shot.at(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        };
        // The lower outer white of the left eye, clear of every face's pupil and lid, and the cheek.
        const engine::Rgba8 eyeWhite = pixel(centre + engine::Vec2{-0.46f, 0.28f} * R);
        // Offsets are in units of the radius, so the same spot on the body is read for all four
        // sizes.
        const engine::Rgba8 cheek = pixel(centre + engine::Vec2{0.75f, -0.15f} * R);
        const engine::Color tint = ball->SpriteView->color;
        EXPECT_GT(std::min({eyeWhite.r, eyeWhite.g, eyeWhite.b}), 215);
        // The body carries the hit-point colour: its weakest channel stays weak.
        const float weakest = std::min({tint.r, tint.g, tint.b});
        const int bodyWeakest = std::min({cheek.r, cheek.g, cheek.b});
        // Allows for shading on top of the tint: a weakest channel of 0.2 gives 51, so the cheek
        // must stay below 141. For tints whose weakest channel is above about 0.65 the limit
        // passes 255 and no longer restricts anything.
        EXPECT_LT(bodyWeakest, static_cast<int>(weakest * 255.0f) + 90);
    }
}

}  // namespace
