/*
 * Exercises the playfield's rules: how balls enter, split or drop a coin, and when the level ends.
 * Typically a test places a ball with makeBall, takes its points away through SetHearth or Bleed,
 * then reads the field's lists, the record and the HUD. BallsManager::CurrentBall is static and
 * outlives a test, so it is compared with a value read beforehand or set outright. Emptying the
 * field with the schedule spent ends the level, which is why several tests call scheduleAhead
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/field/BallsManager.h"
#include "game/field/Coin.h"
#include "game/ui/PlayUI.h"
#include "tests/game/field/FieldFixture.h"

namespace {

using quenvale::Ball;
using quenvale::BallsManager;
using quenvale::Game_Status;

class FrameGameTest : public field_tests::FieldTest {
protected:
    /// No level end while a test takes balls away.
    void scheduleAhead() {
        // One of five released leaves four to come; the level can end only when the index has
        // caught up with the number.
        play().BallsManager->NumberOfBallToSpawn = 5;
        play().BallsManager->CurrentBallIndex = 1;
    }
};

TEST_F(FrameGameTest, GroundAndWallsFitTheCamera) {
    EXPECT_FLOAT_EQ(field().VertExtent, 5.0f);
    EXPECT_FLOAT_EQ(field().HorzExtent, 2.8125f);
    EXPECT_FLOAT_EQ(field().Ground->size().x, 5.625f);
    for (auto* wall : {field().LeftFrame.get(), field().RightFrame.get()}) {
        EXPECT_FLOAT_EQ(wall->size().y, 10.0f);
        // The inner edge is the left wall's right side and the right wall's left side; both lie
        // 2.8125 from the middle.
        const float inner = wall == field().LeftFrame.get() ? wall->bounds().max().x : wall->bounds().min().x;
        EXPECT_NEAR(std::abs(inner), 2.8125f, 1e-5f);
    }
}

TEST_F(FrameGameTest, ASplitBallMakesTwoSmallerBallsWithHalfItsPoints) {
    scheduleAhead();
    struct Case {
        int origin;
        int child;
    };
    // Halves round to the nearest whole number, with ties going to the even one: 4.5 gives 4, 5.5
    // gives 6 and 3.5 gives 4. For 1 the half, 0.5, would round to 0, but a child gets at least
    // one point.
    for (const Case c : {Case{9, 4}, {11, 6}, {7, 4}, {1, 1}}) {
        SCOPED_TRACE(c.origin);
        // Children left by the previous case would spoil the count of two below.
        for (Ball* old : balls()) field().RemoveBall(*old);
        Ball& parent = makeBall(2, static_cast<float>(c.origin), {0.0f, 1.0f});
        const int counted = BallsManager::CurrentBall;
        parent.SetHearth(0.0f);
        const auto children = balls();
        ASSERT_EQ(children.size(), 2u);
        // The parent is not taken off: the counter tracks balls that have appeared, one for a
        // spawn and two for a split.
        EXPECT_EQ(BallsManager::CurrentBall, counted + 2);
        for (Ball* child : children) {
            EXPECT_EQ(child->Size, 1);
            EXPECT_EQ(child->OrigilHearth, c.child);
            EXPECT_FALSE(child->CircleShape->isTrigger());
            EXPECT_FLOAT_EQ(child->Body->gravityScale(), 0.7f);
        }
    }
}

TEST_F(FrameGameTest, ChildrenOfASplitAtTheEdgeStayInside) {
    scheduleAhead();
    const float H = field().HorzExtent;
    for (float side : {1.0f, -1.0f}) {
        for (Ball* old : balls()) field().RemoveBall(*old);
        // The parent's centre is only 0.01 inside the edge, so children placed around it would
        // stick out. Both are held one child radius inside, which gives them the same x.
        Ball& parent = makeBall(3, 5.0f, {side * (H - 0.01f), 0.5f});
        field().SplitBall(&parent, parent.transform().position());
        const auto children = balls();
        ASSERT_EQ(children.size(), 2u);
        for (Ball* child : children) {
            EXPECT_NEAR(child->transform().position().x, side * (H - child->WorldRadius()), 1e-5f);
            EXPECT_FLOAT_EQ(child->transform().position().y, 0.5f);
        }
    }
}

TEST_F(FrameGameTest, TheSmallestBallDropsOneCoinAndNoChildren) {
    scheduleAhead();
    Ball& ball = makeBall(0, 1.0f, {0.7f, 0.0f});
    const int shot = data().NumBallShoot;
    ball.SetHearth(0.0f);
    EXPECT_TRUE(balls().empty());
    ASSERT_EQ(field().Coins.size(), 1u);
    quenvale::Coin& coin = *field().Coins.front();
    EXPECT_EQ(coin.CoinValue(), 1);  // the initial record
    EXPECT_NEAR(coin.transform().position().x, 0.7f, 1e-5f);
    EXPECT_NEAR(coin.CircleShape->bounds().extents.x, 0.15625f, 1e-5f);
    EXPECT_EQ(data().NumBallShoot, shot + 1);
    EXPECT_EQ(oneShotsOf(quenvale::DATA_RESOURCES::AUDIO::BALL_BREAK1), 1);
}

TEST_F(FrameGameTest, ABallHitTwiceInOneFrameSplitsOnce) {
    scheduleAhead();
    for (int size : {1, 0}) {
        SCOPED_TRACE(size);
        for (Ball* old : balls()) field().RemoveBall(*old);
        field().ReSet();
        step();
        Ball& ball = makeBall(size, 1.0f, {0.0f, 1.0f});
        const int shot = data().NumBallShoot;
        const int counted = BallsManager::CurrentBall;
        ball.Bleed(5.0f);
        // No step() runs between the two hits, so the second reaches a ball that has lost its
        // points but whose object still exists. It must not split, pay or count again.
        ball.Bleed(5.0f);
        EXPECT_EQ(balls().size(), size == 0 ? 0u : 2u);
        EXPECT_EQ(field().Coins.size(), size == 0 ? 1u : 0u);
        EXPECT_EQ(data().NumBallShoot, shot + 1);
        EXPECT_EQ(BallsManager::CurrentBall, counted + (size == 0 ? 0 : 2));
    }
}

TEST_F(FrameGameTest, ManyLossesInARowSoftenTheHitPointsInLevelModeOnly) {
    struct Case {
        int numLose;
        bool survival;
        int highest;  // drawn from 1 to maxHP 9, eased, minus one
    };
    // Nine losses still leave the full 9 - 1 = 8, and the tenth is the first to lower it. The last
    // case repeats 25 losses in survival and is back at 8.
    for (const Case c : {Case{9, false, 8}, {10, false, 7}, {15, false, 6}, {20, false, 5}, {25, false, 3},
                         {25, true, 8}}) {
        SCOPED_TRACE(c.numLose);
        data().NumLose = c.numLose;
        play().SurvivalMode = c.survival;
        int highest = 0;
        // Points are drawn at random, so many spawns are needed for the highest possible value to
        // turn up.
        for (int i = 0; i < 60; ++i) {
            Ball* ball = field().SpawnBall(1, 9, 0);
            ASSERT_NE(ball, nullptr);
            highest = std::max(highest, ball->OrigilHearth);
            // A draw of 1 minus one would leave 0, so a floor of one point has to apply.
            EXPECT_GE(ball->OrigilHearth, 1);
        }
        EXPECT_EQ(highest, c.highest);
        // Destroying the objects directly keeps splits and coins out of the next case. The list is
        // then emptied by hand, and step() lets the destruction finish.
        for (Ball* ball : balls()) engine::destroy(ball->gameObject());
        field().Balls.clear();
        step();
    }
}

TEST_F(FrameGameTest, SpawnedBallsSlideInFromASideThenFall) {
    play().BallsManager->CurrentBallIndex = 3;
    const int counted = BallsManager::CurrentBall;
    Ball* ball = field().SpawnBall(4, 10, 2);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->IndexBall, 3);
    EXPECT_EQ(BallsManager::CurrentBall, counted + 1);
    const float H = field().HorzExtent;
    const float R = ball->WorldRadius();
    const engine::Vec2 start = ball->transform().position();
    EXPECT_NEAR(std::abs(start.x), H + R, 1e-4f);  // just outside the screen
    // The two bounds work out to 2.0 and 3.5, in the upper half of a field whose top is at 5.
    EXPECT_GE(start.y, 0.5f * 5.0f - 0.5f);
    EXPECT_LE(start.y, 4.0f - 0.5f);
    EXPECT_FALSE(ball->OnFrameGame());
    // As a trigger the ball can pass through the side wall, which would stop a solid one outside
    // the screen.
    EXPECT_TRUE(ball->CircleShape->isTrigger());

    stepSeconds(0.5);
    EXPECT_TRUE(ball->OnFrameGame());
    EXPECT_NEAR(ball->transform().position().y, start.y, 1e-4f);  // no gravity while sliding in
    stepSeconds(0.38);
    const float side = start.x > 0 ? 1.0f : -1.0f;
    // The slide leads to two thirds of the half width, 2 × 2.8125 / 3 = 1.875, on the side the
    // ball came from. It turns solid and falls only after that.
    EXPECT_NEAR(ball->transform().position().x, side * 2.0f * H / 3.0f, 0.05f);
    EXPECT_TRUE(ball->CircleShape->isTrigger());
    stepSeconds(0.4);
    EXPECT_FALSE(ball->CircleShape->isTrigger());
    EXPECT_LT(ball->transform().position().y, start.y - 0.1f);
    EXPECT_LT(ball->Body->velocity().x * side, 0.0f);  // pushed on towards the middle
}

TEST_F(FrameGameTest, ABallSpawnedOutsideARunWaitsFrozen) {
    play().GameStatus = Game_Status::GAMEOVER;
    Ball* ball = field().SpawnBall(1, 5, 1);
    ASSERT_NE(ball, nullptr);
    const engine::Vec2 start = ball->transform().position();
    // This is longer than the whole slide-in takes in the test above, so a ball that was not
    // frozen would have moved by now.
    stepSeconds(1.5);
    EXPECT_EQ(ball->transform().position(), start);
    play().GameStatus = Game_Status::PLAYING;
    ball->Resume();
    stepSeconds(1.5);
    EXPECT_LT(ball->transform().position().y, start.y);
}

TEST_F(FrameGameTest, TheLevelEndsWhenTheScheduleIsSpentAndTheFieldIsEmpty) {
    auto& manager = *play().BallsManager;
    manager.NumberOfBallToSpawn = 2;
    manager.CurrentBallIndex = 1;  // one scheduled ball still to come
    makeBall(0, 1.0f, {-1.0f, 0.0f}).SetHearth(0.0f);
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING);

    // The two conditions are tried apart: before this the field was empty with a ball still to
    // come, and now the schedule is spent with balls still on the field.
    manager.CurrentBallIndex = 2;
    Ball& first = makeBall(0, 1.0f, {-1.0f, 0.0f});
    Ball& second = makeBall(0, 1.0f, {1.0f, 0.0f});
    first.SetHearth(0.0f);
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING);  // one ball still on the field
    second.SetHearth(0.0f);
    EXPECT_EQ(play().GameStatus, Game_Status::WAIT);
}

TEST_F(FrameGameTest, SurvivalScoresTwoForEveryBallDestroyed) {
    play().SurvivalMode = true;
    auto& hud = *play().PlayUI;
    hud.Score = 0;
    // Size makes no difference to the score: this ball splits and the next one does not, yet each
    // brings 2, and the new children add nothing by appearing.
    makeBall(3, 1.0f, {0.0f, 2.0f}).SetHearth(0.0f);
    makeBall(0, 1.0f, {1.0f, 2.0f}).SetHearth(0.0f);
    EXPECT_EQ(hud.Score, 4);
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING);
}

TEST_F(FrameGameTest, LevelProgressFollowsTheBallCounter) {
    scheduleAhead();
    auto& hud = *play().PlayUI;
    hud.SetMaxBall(10);
    BallsManager::CurrentBall = 3;
    // A size 0 ball leaves no children; a split would add 2 to the counter and change the expected
    // progress.
    makeBall(0, 1.0f).SetHearth(0.0f);
    EXPECT_EQ(hud.Score, 40);  // (3 × 100 + 100) / 10
}

TEST_F(FrameGameTest, ResetTakesTheCoinsAwayAndLeavesTheBalls) {
    field().SpawnCoin({0.0f, 0.0f});
    field().SpawnCoin({1.0f, 0.0f});
    makeBall(2, 9.0f);
    ASSERT_EQ(field().Coins.size(), 2u);
    // Taken before the reset so that the coin's destruction can be checked as well as its removal
    // from the list.
    engine::Ref<quenvale::Coin> coin = field().Coins.front().get();
    field().ReSet();
    step();
    EXPECT_TRUE(field().Coins.empty());
    EXPECT_FALSE(coin);
    EXPECT_EQ(balls().size(), 1u);
}

}  // namespace
