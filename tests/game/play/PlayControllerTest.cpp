#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/field/Ball.h"
#include "game/field/BallsManager.h"
#include "game/field/FrameGame.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/PlayUI.h"
#include "game/ui/MenuUI.h"
#include "engine/ui/Text.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;
using quenvale::Preference;

class PlayControllerTest : public testing_support::PlayHarness {
protected:
    quenvale::DataGame& data() { return Preference::Instance().DataGame; }
    std::string analytics() {
        std::ifstream in(dataDir / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// Ends the running level as the playfield does when its last ball is gone.
    void winLevel() {
        play().NextLevel();
        ASSERT_EQ(play().GameStatus, Game_Status::WAIT);
    }
};

TEST_F(PlayControllerTest, TheStageOpensAtStartWithSceneryCannonAndPooledBullets) {
    EXPECT_TRUE(play().Background);
    ASSERT_TRUE(play().Canon);
    EXPECT_EQ(play().Canon->CanonId, data().CurrenCanon);
    ASSERT_TRUE(play().BulletSprite);
    const auto& sprites = play().BulletSprites;
    ASSERT_EQ(sprites.size(), 11u);
    const auto pick = std::find(sprites.begin(), sprites.end(), play().BulletSprite) - sprites.begin();
    const bool night = play().BackgroundId() == 1 || play().BackgroundId() == 5 || play().BackgroundId() == 6;
    EXPECT_GE(pick, night ? 1 : 0);
    EXPECT_LE(pick, night ? 4 : 2);
    EXPECT_EQ(engine::Camera::main()->transform().position(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(PlayControllerTest, BulletPicksFollowTheSceneryForTheLastThreeCannons) {
    struct Case {
        int canon, background, bullet;
    };
    for (const Case c : {Case{7, 0, 5}, {7, 1, 6}, {8, 3, 7}, {8, 5, 8}, {9, 2, 9}, {9, 6, 10}}) {
        play().SetCanon(c.canon);
        play().SetBackground(c.background);
        EXPECT_EQ(play().BulletSprite, play().BulletSprites[static_cast<std::size_t>(c.bullet)])
            << "cannon " << c.canon << " background " << c.background;
    }
}

TEST_F(PlayControllerTest, SceneryColoursTheTextsOverItAndIsBuiltAfresh) {
    for (int id = 0; id < static_cast<int>(play().BackgroundPrefabs.size()); ++id) {
        const engine::Ref<engine::GameObject> before = play().Background;
        play().SetBackground(id);
        step();
        EXPECT_FALSE(before) << "the old scenery is gone";
        ASSERT_TRUE(play().Background);
        EXPECT_EQ(play().Background->transform().localScale(), (engine::Vec2{1.3f, 1.3f}));
        const engine::Color expected = id == 3 ? engine::Color::rgb8(111, 111, 111) : engine::Color::white();
        EXPECT_EQ(play().PlayUI->TextScore->color, expected) << id;
        const bool night = id == 1 || id == 5 || id == 6;
        EXPECT_EQ(play().MenuUI->TextSwipeToPlay->color, night ? engine::Color::white() : engine::Color::rgb8(96, 96, 96))
            << id;
    }
    EXPECT_GE(play().BackgroundPrefabs.size(), 7u);
}

TEST_F(PlayControllerTest, APressOnThePlayfieldStartsTheSavedLevel) {
    data().CurrentLevel = 0;
    pressToStart();
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING);
    EXPECT_FALSE(play().BossFighting);
    EXPECT_EQ(data().NumPlay, 1);
    EXPECT_EQ(play().CountPlay, 1);
    EXPECT_EQ(play().BallsManager->NumberOfBallToSpawn, 6);
    EXPECT_NE(analytics().find("\"start_game\""), std::string::npos);
}

TEST_F(PlayControllerTest, AHeadlessRunPlaysItsMusicWithoutSynthesizingItOrDrawingItsPictures) {
    pressToStart();
    stepSeconds(2.0);
    ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
    std::shared_ptr<const engine::AudioClip> music;
    for (const std::string& path : {quenvale::DATA_RESOURCES::AUDIO::BACKGROUND, quenvale::DATA_RESOURCES::AUDIO::BACKGROUND2})
        if (const auto& playing = world->service<engine::AudioSystem>().nowPlaying();
            std::any_of(playing.begin(), playing.end(), [&](const engine::PlayingSound& p) {
                return p.loop && p.clipName == engine::Resources<engine::AudioClip>::load(path)->name();
            }))
            music = engine::Resources<engine::AudioClip>::load(path);
    ASSERT_NE(music, nullptr) << "no music loop is playing";
    // The silent backend keeps time with the loop's length; nothing reads its samples.
    EXPECT_GT(music->length(), 20.0);
    EXPECT_FALSE(music->rendered());
    // Nothing is drawn headless, so the balls' picture exists only as its size.
    ASSERT_NE(play().BallSprite, nullptr);
    EXPECT_FALSE(play().BallSprite->texture->painted());
}

TEST_F(PlayControllerTest, EveryFifthLevelIsABossLevelWithoutASchedule) {
    for (const auto& [level, boss] : {std::pair{3, false}, {4, true}, {9, true}, {10, false}}) {
        play().ContinueGameOver();
        data().CurrentLevel = level;
        play().BallsManager->NumberOfBallToSpawn = -1;
        play().StartGame();
        EXPECT_EQ(play().BossFighting, boss) << level;
        EXPECT_EQ(play().BallsManager->NumberOfBallToSpawn == -1, boss) << level;
    }
}

TEST_F(PlayControllerTest, AWonLevelAdvancesTheRecordAndReturnsToStartAfterItsWait) {
    struct Case {
        int level;
        double wait;
        const char* levelEvent;
    };
    for (const Case c : {Case{8, 1.5, nullptr}, Case{9, 4.0, "\"win_game_level_10\""}}) {
        SCOPED_TRACE(c.level);
        data().CurrentLevel = c.level;
        data().NumLose = 3;
        data().HighPercent = 40;
        pressToStart();
        release(screenPointAt({0.0f, 0.0f}));
        winLevel();
        stepSeconds(c.wait - 0.1);
        EXPECT_EQ(play().GameStatus, Game_Status::WAIT);
        EXPECT_EQ(data().CurrentLevel, c.level);
        stepSeconds(0.2);
        EXPECT_EQ(play().GameStatus, Game_Status::START);
        EXPECT_EQ(data().CurrentLevel, c.level + 1);
        EXPECT_EQ(data().NumLose, 0);
        EXPECT_EQ(data().HighPercent, 0);
        EXPECT_NE(analytics().find("\"win_game\""), std::string::npos);
        if (c.levelEvent) {
            EXPECT_NE(analytics().find(c.levelEvent), std::string::npos);
        }
    }
    EXPECT_EQ(analytics().find("\"win_game_level_9\""), std::string::npos);
}

TEST_F(PlayControllerTest, TheFirstLostRunSetsTheTutorialCountsALossAndClearsTheField) {
    pressToStart();
    stepSeconds(1.6);
    ASSERT_FALSE(field().Balls.empty());
    play().GameOver();
    EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER);
    EXPECT_TRUE(data().FirstDie);
    EXPECT_TRUE(play().Tutorial);
    EXPECT_EQ(data().NumLose, 1);
    stepSeconds(2.0);
    EXPECT_EQ(play().GameStatus, Game_Status::START);
    EXPECT_TRUE(field().Balls.empty());
    EXPECT_NE(analytics().find("\"fail\""), std::string::npos);
}

TEST_F(PlayControllerTest, ALostSurvivalRunCountsNoLoss) {
    play().SurvivalMode = true;
    play().StartGame();
    play().GameOver();
    EXPECT_EQ(data().NumLose, 0);
}

TEST_F(PlayControllerTest, ATrialCannonServesItsLastTryThenFallsBackToCannonZero) {
    data().CannonStatuses[4].NumTry = 1;
    play().SetCanon(4);
    play().StartGame();
    EXPECT_EQ(data().CannonStatuses[4].NumTry, 0);
    EXPECT_EQ(play().Canon->CanonId, 4);
    play().ContinueGameOver();
    EXPECT_EQ(play().Canon->CanonId, 0);
    EXPECT_EQ(data().CurrenCanon, 0);
}

// The whole game loop headless: the built-in player's finger on the real input path.
TEST_F(PlayControllerTest, TheAutoplayerClearsLevelOne) {
    quenvale::AutoPlayer::Install();
    for (int second = 0; second < 90 && data().CurrentLevel == 0; ++second) stepSeconds(1.0);
    EXPECT_EQ(data().CurrentLevel, 1);
    EXPECT_GT(data().Coin, 0) << "coins were collected";
    EXPECT_GT(data().NumBallShoot, 20);
}

}  // namespace
