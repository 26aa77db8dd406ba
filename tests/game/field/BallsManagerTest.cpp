/*
 * Steps a real play stage to check the ball spawner: what its schedule holds at several levels,
 * which size a ball code gives, and when releases come or are held back. The schedule test sets
 * CurrentLevel in the shared record, calls Spawn() and reads the result. The timing tests go
 * through startLevel instead, then advance time and watch CurrentBallIndex, which grows by one per
 * release. The level must be in the record before either route begins.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>

#include "game/field/Ball.h"
#include "game/field/BallsManager.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::BallsManager;
using quenvale::Game_Status;
using quenvale::Preference;

class BallsManagerTest : public testing_support::PlayHarness {
protected:
    BallsManager& spawner() { return *play().BallsManager.get(); }
    /// Starts level `level` (0-based) with the initial record's upgrades.
    void startLevel(int level) {
        Preference::Instance().DataGame.CurrentLevel = level;
        pressToStart();
        // A failed ASSERT returns from this helper alone; the calling test would carry on without
        // the shield set below.
        ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
        // The finger stays down and the cannon keeps firing; the shield keeps a landing ball
        // from ending the run while the timing is watched.
        canon().TimeImmortal = 1000.0f;
    }
    int liveBalls() { return static_cast<int>(field().Balls.size()); }
};

TEST_F(BallsManagerTest, ScheduleAndHitPointsFollowTheLevelAndTheDefaultUpgrades) {
    struct Case {
        int level;  // 0-based
        int count;
        float wait;
        bool bigCodesMayBe15;
        float factor;
        int maxHp;
    };
    const Case cases[] = {
        {0, 6, 2.5f, false, 1.2f, 4},  {1, 7, 3.0f, false, 1.2f, 6},  {3, 9, 3.5f, true, 1.2f, 13},
        {5, 11, 3.5f, true, 1.3f, 22}, {19, 5, 3.5f, true, 1.3f, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        Preference::Instance().DataGame.CurrentLevel = c.level;
        // One spawner serves all the cases, so the size check also shows that Spawn() replaces the
        // old schedule: adding to it would give 6 + 7 = 13 entries in the second case.
        spawner().Spawn();
        const auto& schedule = spawner().Schedule();
        ASSERT_EQ(static_cast<int>(schedule.size()), c.count);
        EXPECT_EQ(spawner().NumberOfBallToSpawn, c.count);
        EXPECT_EQ(spawner().CurrentBallIndex, 0);
        EXPECT_FLOAT_EQ(spawner().waitTime, c.wait);
        EXPECT_FLOAT_EQ(spawner().HitPointFactor(), c.factor);
        EXPECT_EQ(spawner().MaxHpForRelease(), c.maxHp);
        for (std::size_t i = 0; i < schedule.size(); ++i) {
            if (i % 2 == 0) {
                EXPECT_TRUE(schedule[i] == 1 || schedule[i] == 3) << i;
            } else if (c.bigCodesMayBe15) {
                EXPECT_TRUE(schedule[i] == 7 || schedule[i] == 15) << i;
            } else {
                EXPECT_EQ(schedule[i], 7) << i;
            }
        }
        // A code equals the number of balls its ball comes to when fully split: code 7 is size 2,
        // and 1 + 2 + 4 = 7. The sum is therefore the whole level's ball count.
        EXPECT_EQ(BallsManager::TotalBallInLevel, std::accumulate(schedule.begin(), schedule.end(), 0));
        EXPECT_EQ(BallsManager::CurrentBall, 0);
    }
}

TEST_F(BallsManagerTest, BallCodesGiveTheirSizes) {
    for (const auto& [code, size] : {std::pair{1, 0}, {3, 1}, {7, 2}, {15, 3}, {0, 0}, {5, 0}})
        EXPECT_EQ(BallsManager::SizeForCode(code), size) << code;
}

TEST_F(BallsManagerTest, LevelOneReleasesItsFirstBallAfterOneAndAHalfSecondsThenEveryInterval) {
    startLevel(0);
    // The steps bracket each release: the first falls between 1.45 and 1.55 s, the second between
    // 3.95 and 4.10 s, which fits 1.5 + 2.5 = 4.0.
    stepSeconds(1.45);
    EXPECT_EQ(liveBalls(), 0);
    stepSeconds(0.1);
    ASSERT_EQ(liveBalls(), 1);
    EXPECT_EQ(spawner().CurrentBallIndex, 1);
    stepSeconds(2.4);
    EXPECT_EQ(spawner().CurrentBallIndex, 1);
    stepSeconds(0.15);
    EXPECT_EQ(spawner().CurrentBallIndex, 2);
    // Level 1's big balls get exactly one hit point.
    const quenvale::Ball* second = field().Balls.back().get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Size, 2);
    EXPECT_EQ(second->OrigilHearth, 1);
}

TEST_F(BallsManagerTest, ACrowdedFieldHoldsTheNextReleaseUntilABallIsGone) {
    startLevel(0);
    stepSeconds(1.55);
    ASSERT_EQ(spawner().CurrentBallIndex, 1);
    // Entries stand for balls alive on the field: only their count matters to the spawner.
    field().Balls.resize(8);
    stepSeconds(2.55);
    EXPECT_EQ(spawner().CurrentBallIndex, 1) << "8 alive: held";
    field().Balls.resize(7);
    // Room for one ball is enough, and the index reaches 2, not 3: the time spent waiting is not
    // made up with extra balls.
    stepSeconds(2.55);
    EXPECT_EQ(spawner().CurrentBallIndex, 2) << "7 alive: released";
}

TEST_F(BallsManagerTest, NothingIsReleasedWhileTheRunIsNotPlayingAndContinuingStopsTheCycles) {
    startLevel(0);
    play().GameStatus = Game_Status::GAMEOVER;
    stepSeconds(4.0);
    EXPECT_EQ(spawner().CurrentBallIndex, 0) << "cycles keep waiting";
    play().ContinueGameOver();
    // With the status back to PLAYING it can no longer be what holds the balls, so an index still
    // at 0 shows that ContinueGameOver() ended the cycles.
    play().GameStatus = Game_Status::PLAYING;
    stepSeconds(4.0);
    EXPECT_EQ(spawner().CurrentBallIndex, 0) << "stopped cycles leave no trace";
}

}  // namespace
