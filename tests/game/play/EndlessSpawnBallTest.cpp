#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/EndlessSpawnBall.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogManager.h"
#include "game/app/GameController.h"
#include "game/ui/PlayUI.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;

quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

class EndlessSpawnBallTest : public testing_support::PlayHarness {
protected:
    quenvale::EndlessSpawnBall& spawner() { return *play().EndlessSpawnBall; }
    std::size_t balls() { return field().Balls.size(); }
    quenvale::Ball& lastBall() { return *field().Balls.back().get(); }

    /// A survival run whose cannon no ball can end, so the spawner runs as long as a test needs.
    void startShieldedSurvivalRun() {
        play().SurvivalMode = true;
        play().StartGame();
        canon().TimeImmortal = 1.0e6f;
    }
    quenvale::DataGame saved() {
        const std::optional<std::string> text = engine::SettingsStore(dataDir).get("Quenvale");
        if (!text) return {};
        quenvale::RecordReadResult read = quenvale::RecordXml::Read(*text);
        return read.Record ? *read.Record : quenvale::DataGame{};
    }
    std::string analytics() {
        std::ifstream in(dataDir / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// With the first record's cannon (power 1, speed 5) the first ball has 1 point, the next ones 2
// to 6 (bounds 2 and 7.5), one every 2.5 s.
TEST_F(EndlessSpawnBallTest, ReleasesOneBallAtOnceThenOneEveryTwoAndAHalfSeconds) {
    startShieldedSurvivalRun();
    ASSERT_EQ(balls(), 1u);
    EXPECT_EQ(lastBall().OrigilHearth, 1);
    stepSeconds(2.4);
    EXPECT_EQ(balls(), 1u);
    for (std::size_t expected = 2; expected <= 4; ++expected) {
        stepSeconds(expected == 2 ? 0.15 : 2.5);
        ASSERT_EQ(balls(), expected);
        EXPECT_GE(lastBall().OrigilHearth, 2);
        EXPECT_LE(lastBall().OrigilHearth, 6);
    }
    EXPECT_FLOAT_EQ(spawner().Number, 1.5f) << "no raise before 10 s";
}

TEST_F(EndlessSpawnBallTest, ReleasesWhileEightBallsAreAliveButNotNine) {
    startShieldedSurvivalRun();
    for (int i = 0; i < 7; ++i) field().SpawnBall(1, 2, 0);
    ASSERT_EQ(balls(), 8u);
    stepSeconds(2.55);
    EXPECT_EQ(balls(), 9u);
    stepSeconds(5.0);
    EXPECT_EQ(balls(), 9u);
}

// The raise shrinks as the cannon (fire power x fire speed) grows.
TEST_F(EndlessSpawnBallTest, RaisesTheMultiplierEveryTenSecondsByTheCannonsStrength) {
    struct Case {
        float power;
        int speed;
        float raise;
    };
    for (const Case c : {Case{1.0f, 10, 0.4f}, Case{1.5f, 7, 0.3f}, Case{1.0f, 80, 0.3f}, Case{2.0f, 100, 0.2f},
                         Case{1.0f, 201, 0.1f}}) {
        SCOPED_TRACE(std::to_string(c.power) + " x " + std::to_string(c.speed));
        data().FirePower = c.power;
        data().FireSpeed = c.speed;
        // Out of a run the spawner releases nothing but keeps raising, as behind the second chance.
        spawner().Spawn();
        stepSeconds(9.9);
        EXPECT_FLOAT_EQ(spawner().Number, 1.5f);
        stepSeconds(0.2);
        EXPECT_FLOAT_EQ(spawner().Number, 1.5f + c.raise);
        stepSeconds(10.0);
        EXPECT_FLOAT_EQ(spawner().Number, 1.5f + c.raise + c.raise);
        EXPECT_EQ(balls(), 1u) << "only the first ball, paused, while no run is going on";
        field().Balls.clear();
    }
}

// After the first raise (1.9) the bounds are 2 and 9.5: hit points 2 to 8, never softened by the
// losses in a row, and sizes 0 to 3 alike.
TEST_F(EndlessSpawnBallTest, BallsDrawEverySizeAndHitPointsBetweenTheTruncatedBounds) {
    play().SurvivalMode = true;
    data().NumLose = 25;
    std::set<int> sizes;
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 200; ++i) {
        spawner().SpawnBallFromSpawner(2.0f, 1.0f * 5.0f * 1.9f);
        const quenvale::Ball& ball = lastBall();
        sizes.insert(ball.Size);
        lowest = std::min(lowest, ball.OrigilHearth);
        highest = std::max(highest, ball.OrigilHearth);
    }
    EXPECT_EQ(sizes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, 8);
}

TEST_F(EndlessSpawnBallTest, ASurvivalRunShowsScoreAndBestInsteadOfLevelAndProgress) {
    data().HighScore = 40;
    startShieldedSurvivalRun();
    quenvale::PlayUI& hud = *play().PlayUI;
    stepSeconds(0.5);
    EXPECT_FALSE(play().BossFighting);
    EXPECT_EQ(hud.Score, 0);
    EXPECT_EQ(hud.TextScore->text, "0");
    EXPECT_EQ(hud.TextHighScore->text, "40");
    EXPECT_FALSE(hud.TextCurrentLevel->transform().parent()->gameObject().activeInHierarchy());
    EXPECT_TRUE(hud.TextHighScore->transform().parent()->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud.Progress->gameObject().activeInHierarchy());
    EXPECT_NE(analytics().find("start_game_surviral"), std::string::npos);
}

// Hits score what they take off a ball that lives on, each destroyed ball 2; the best score
// follows the run's score at once and is on the disk once the run is lost.
TEST_F(EndlessSpawnBallTest, HitsAndDestroyedBallsScoreAndTheBestScoreIsSaved) {
    data().HighScore = 3;
    startShieldedSurvivalRun();
    quenvale::Ball* ball = field().SpawnBall(20, 21, 0);
    ASSERT_NE(ball, nullptr);
    ball->Bleed(3.0f);
    EXPECT_EQ(play().PlayUI->Score, 3);
    EXPECT_EQ(data().HighScore, 3);
    ball->Bleed(20.0f);  // a hit that destroys the ball scores the ball, not the hit
    EXPECT_EQ(play().PlayUI->Score, 5);
    EXPECT_EQ(data().HighScore, 5);
    EXPECT_EQ(play().PlayUI->TextHighScore->text, "5");
    data().NumLose = 4;
    play().GameOver();
    step();
    EXPECT_EQ(data().NumLose, 4) << "a lost survival run is no loss in a row";
    EXPECT_EQ(saved().HighScore, 5);
}

TEST_F(EndlessSpawnBallTest, ContinuingAfterTheLostRunStopsTheSpawner) {
    startShieldedSurvivalRun();
    stepSeconds(3.0);
    ASSERT_EQ(balls(), 2u);
    play().GameOver();
    quenvale::GameController::DialogManager->HideAllDialog();
    play().ContinueGameOver();
    stepSeconds(12.0);
    EXPECT_EQ(balls(), 0u);
    EXPECT_FLOAT_EQ(spawner().Number, 1.5f) << "no raise after the run";
    EXPECT_EQ(play().GameStatus, Game_Status::START);
}

TEST_F(EndlessSpawnBallTest, EachRunStartsAtTheFirstMultiplier) {
    startShieldedSurvivalRun();
    stepSeconds(10.1);
    ASSERT_FLOAT_EQ(spawner().Number, 1.9f);
    play().GameOver();
    quenvale::GameController::DialogManager->HideAllDialog();
    play().ContinueGameOver();
    startShieldedSurvivalRun();
    EXPECT_FLOAT_EQ(spawner().Number, 1.5f);
    EXPECT_EQ(balls(), 1u);
}

}  // namespace

namespace {

/// Pictures of a survival run written to $QUENVALE_SURVIVAL_SHOTS (a folder) for a person to look
/// at; skipped when it is not set.
class SurvivalShots : public EndlessSpawnBallTest, public ::testing::WithParamInterface<testing_support::ShotSize> {
protected:
    quenvale::GameStartupConfig startupConfig() const override {
        return inOutput(GameHarness::startupConfig(), GetParam());
    }
};

TEST_P(SurvivalShots, ASurvivalRun) {
    const char* folder = std::getenv("QUENVALE_SURVIVAL_SHOTS");
    if (!folder) GTEST_SKIP() << "set QUENVALE_SURVIVAL_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    data().HighScore = 180;
    data().FireSpeed = 12;
    data().FirePower = 1.5f;
    play().SurvivalMode = true;
    pressToStart();
    canon().TimeImmortal = 1.0e6f;
    for (int second = 0; second < 24; ++second) {
        // The finger sweeps the cannon across the field while it fires.
        const float x = second % 4 < 2 ? -1.5f : 1.5f;
        move(screenPointAt({x, 0.0f}));
        stepSeconds(1.0);
    }
    writeShot(GetParam(), folder, "survival-run");
    release(screenPointAt({0.0f, 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SurvivalShots,
                         ::testing::Values(testing_support::ShotSize{720, 1280}, testing_support::ShotSize{1920, 1080}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
