/*
 * Drives the play controller through the real game, without a display, and checks its state
 * changes from START through PLAYING and WAIT or GAMEOVER and back. The tests set up the live
 * record in memory, start a run by a press or by `StartGame`, end it with `NextLevel` or
 * `GameOver`, and step frames so that timed work can happen. Results are read from the controller,
 * the dialogs, the analytics file and the record on disk. Cases that share one game must return to
 * START before the next run begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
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
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/ads/RewardedAdController.h"
#include "game/app/GameController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/ui/DialogGameOver.h"
#include "game/ui/DialogLevelClear.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogSecondChance.h"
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
    // The live record in memory. A change made here acts at once but is on the disk only after the
    // game saves, which is why `saved()` reads separately.
    quenvale::DataGame& data() { return Preference::Instance().DataGame; }
    // Reads the file afresh on each call. A file that cannot be opened gives an empty string, so a
    // check that an event is absent would pass on it too.
    std::string analytics() {
        std::ifstream in(dataDir / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// The record as the disk holds it now, read as a new run of the game would.
    quenvale::DataGame saved() {
        const std::optional<std::string> text = engine::SettingsStore(dataDir).get("Quenvale");
        // A missing entry, like text that cannot be read, gives a default record instead of a
        // failure, so compare against values that differ from the defaults.
        if (!text) return {};
        quenvale::RecordReadResult read = quenvale::RecordXml::Read(*text);
        return read.Record ? *read.Record : quenvale::DataGame{};
    }
    quenvale::DialogSecondChance& secondChance() { return *quenvale::GameController::DialogManager->DialogSecondChance(); }
    quenvale::DialogGameOver& gameOver() { return *quenvale::GameController::DialogManager->DialogGameOver(); }
    /// Steps until the second-chance dialog's video has loaded; the network answers after a while.
    bool waitForSecondChanceVideo() {
        for (int second = 0; second < 20; ++second) {
            // The controller may be null, so it is tested before it is asked about its ad.
            if (secondChance().AdController && secondChance().AdController->IsAdLoaded()) return true;
            stepSeconds(0.5);
        }
        // Reached after 20 waits of half a second, 10 seconds in all. Tests assert on the result,
        // because without a loaded video a missing offer would prove nothing about the other
        // conditions.
        return false;
    }
    // Ends a case inside a loop: `ContinueGameOver` puts the game back to START, from where the
    // next run can begin.
    void closeDialogsAndReturnToStart() {
        quenvale::GameController::DialogManager->HideAllDialog();
        play().ContinueGameOver();
        stepSeconds(0.5);
    }
    /// Ends the running level as the playfield does when its last ball is gone.
    void winLevel() {
        // `NextLevel` only enters WAIT; the record advances later, once the caller has stepped
        // through the wait. The assertion leaves this helper alone, not the calling test.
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
    // If the sprite is not in the list, the index is 11, the list's size, and the upper bound
    // below fails.
    const auto pick = std::find(sprites.begin(), sprites.end(), play().BulletSprite) - sprites.begin();
    // Backgrounds 1, 5 and 6 are the night ones. They draw from bullets 1 to 4, the others from 0
    // to 2, so the two ranges overlap.
    const bool night = play().BackgroundId() == 1 || play().BackgroundId() == 5 || play().BackgroundId() == 6;
    EXPECT_GE(pick, night ? 1 : 0);
    EXPECT_LE(pick, night ? 4 : 2);
    EXPECT_EQ(engine::Camera::main()->transform().position(), (engine::Vec2{0.0f, 0.0f}));
}

TEST_F(PlayControllerTest, BulletPicksFollowTheSceneryForTheLastThreeCannons) {
    struct Case {
        int canon, background, bullet;
    };
    // Each of these cannons has a pair of bullets, the second for night scenery: 5 + 2 × (cannon −
    // 7), plus 1 at night. Cannon 8 on background 5 gives 5 + 2 + 1 = 8.
    for (const Case c : {Case{7, 0, 5}, {7, 1, 6}, {8, 3, 7}, {8, 5, 8}, {9, 2, 9}, {9, 6, 10}}) {
        play().SetCanon(c.canon);
        play().SetBackground(c.background);
        EXPECT_EQ(play().BulletSprite, play().BulletSprites[static_cast<std::size_t>(c.bullet)])
            << "cannon " << c.canon << " background " << c.background;
    }
}

TEST_F(PlayControllerTest, SceneryColoursTheTextsOverItAndIsBuiltAfresh) {
    for (int id = 0; id < static_cast<int>(play().BackgroundPrefabs.size()); ++id) {
        // This handle must read as empty a frame later, which shows that the scenery was replaced
        // and not reused, even when `id` is the one already up.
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
    // Makes sure the loop reached the special ids 1, 3, 5 and 6; with a shorter list it would pass
    // without testing them all.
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
    // The closing quote matters: without it, a longer event name with the same beginning would
    // match as well.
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
                // Either of the two tracks may be the one playing, so both are tried. The loop
                // flag tells music from sounds that play once.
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
    // Levels count from 0, so a boss level is one where level + 1 divides by 5: 4 and 9 are, 3 and
    // 10 are not.
    for (const auto& [level, boss] : {std::pair{3, false}, {4, true}, {9, true}, {10, false}}) {
        play().ContinueGameOver();
        data().CurrentLevel = level;
        // A marker that a real schedule overwrites. If it is still -1 after `StartGame`, no
        // schedule was made, as is expected on boss levels only.
        play().BallsManager->NumberOfBallToSpawn = -1;
        play().StartGame();
        EXPECT_EQ(play().BossFighting, boss) << level;
        EXPECT_EQ(play().BallsManager->NumberOfBallToSpawn == -1, boss) << level;
    }
}

TEST_F(PlayControllerTest, AWonLevelAdvancesTheRecordAndSavesItAfterItsWait) {
    struct Case {
        int level;
        double wait;
        const char* levelEvent;
    };
    // Level 8 is the ninth and waits 1.5 s. Level 9 is the tenth, a boss level, so it waits 4 s
    // and also logs an event of its own.
    for (const Case c : {Case{8, 1.5, nullptr}, Case{9, 4.0, "\"win_game_level_10\""}}) {
        SCOPED_TRACE(c.level);
        data().CurrentLevel = c.level;
        // Both values start above zero so that their reset by the win can be seen.
        data().NumLose = 3;
        data().HighPercent = 40;
        pressToStart();
        release(screenPointAt({0.0f, 0.0f}));
        winLevel();
        // Stops 0.1 s before the wait ends, then steps to 0.1 s after it: for level 8 the record
        // must be unchanged at 1.4 s and advanced at 1.6 s.
        stepSeconds(c.wait - 0.1);
        EXPECT_EQ(play().GameStatus, Game_Status::WAIT);
        EXPECT_EQ(data().CurrentLevel, c.level);
        stepSeconds(0.2);
        EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER) << "the level-clear dialog holds the game";
        EXPECT_TRUE(quenvale::GameController::DialogManager->DialogLevelClear()->gameObject().activeSelf());
        EXPECT_EQ(data().CurrentLevel, c.level + 1);
        EXPECT_EQ(data().NumLose, 0);
        EXPECT_EQ(data().HighPercent, 0);
        EXPECT_EQ(saved().CurrentLevel, c.level + 1);
        EXPECT_NE(analytics().find("\"win_game\""), std::string::npos);
        if (c.levelEvent) {
            EXPECT_NE(analytics().find(c.levelEvent), std::string::npos);
        }
        closeDialogsAndReturnToStart();
    }
    EXPECT_EQ(analytics().find("\"win_game_level_9\""), std::string::npos);
}

// The record reaches the disk in the frame of the win, so a process killed right after it
// (no quit, no pause) starts at the next level.
TEST_F(PlayControllerTest, AProcessKilledJustAfterAWonLevelStartsAtTheNextOne) {
    pressToStart();
    winLevel();
    // The loop stops on the first frame out of WAIT, so the disk is read with no later frame to
    // help. The 200 frames are about 3.3 s, well over the 1.5 s wait.
    for (int frame = 0; frame < 200 && play().GameStatus == Game_Status::WAIT; ++frame) step();
    ASSERT_EQ(play().GameStatus, Game_Status::GAMEOVER);
    EXPECT_EQ(saved().CurrentLevel, 1);
}

TEST_F(PlayControllerTest, TheFirstLostRunSetsTheTutorialCountsALossAndOpensTheGameOverDialog) {
    // The third level, a loaded video and a score of 80 would earn the second chance. Only
    // `FirstDie`, still false, stands against it.
    data().CurrentLevel = 2;
    ASSERT_TRUE(waitForSecondChanceVideo());
    pressToStart();
    // Gives balls time to appear, so that the empty field at the end shows they were cleared.
    stepSeconds(1.6);
    ASSERT_FALSE(field().Balls.empty());
    play().PlayUI->Score = 80;
    play().GameOver();
    EXPECT_FALSE(secondChance().gameObject().activeSelf()) << "a new player is never offered it";
    EXPECT_TRUE(gameOver().gameObject().activeSelf());
    EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER);
    EXPECT_TRUE(data().FirstDie);
    EXPECT_TRUE(play().Tutorial);
    EXPECT_EQ(data().NumLose, 1);
    EXPECT_NE(analytics().find("\"fail\""), std::string::npos);
    // The loss is looked for on the disk one frame after it happened, not in the same call.
    step();
    EXPECT_EQ(saved().NumLose, 1);
    EXPECT_TRUE(saved().FirstDie);
    gameOver().Hide();
    play().ContinueGameOver();
    EXPECT_EQ(play().GameStatus, Game_Status::START);
    EXPECT_TRUE(field().Balls.empty());
}

TEST_F(PlayControllerTest, TheSecondChanceNeedsTheThirdLevelALossBeforeAndHalfTheLevel) {
    struct Case {
        int level, score;
        bool firstDie, offered;
    };
    ASSERT_TRUE(waitForSecondChanceVideo());
    // Rows differ from the accepted one, level 2 with score 80 and an earlier loss, in one value
    // at a time. The limit lies between 49, refused, and 50, accepted.
    for (const Case c : {Case{1, 80, true, false}, {2, 80, true, true}, {2, 49, true, false}, {2, 50, true, true},
                         {2, 80, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " score " << c.score << " first die " << c.firstDie);
        data().CurrentLevel = c.level;
        // Set again for each row, because a first lost run turns the flag on and would carry over
        // into the next.
        data().FirstDie = c.firstDie;
        play().StartGame();
        play().PlayUI->Score = c.score;
        play().GameOver();
        EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER);
        EXPECT_EQ(secondChance().gameObject().activeSelf(), c.offered);
        // One of the two dialogs must be up and the other not, so a refused offer leads straight
        // to the game-over dialog.
        EXPECT_EQ(gameOver().gameObject().activeSelf(), !c.offered);
        closeDialogsAndReturnToStart();
    }
}

TEST_F(PlayControllerTest, TheSecondChanceIsOfferedOnceARunAndResumesShielded) {
    data().CurrentLevel = 3;
    data().FirstDie = true;
    ASSERT_TRUE(waitForSecondChanceVideo());
    pressToStart();
    stepSeconds(1.6);
    ASSERT_FALSE(field().Balls.empty());
    const int losses = data().NumLose;
    play().PlayUI->Score = 70;
    play().GameOver();
    ASSERT_TRUE(secondChance().gameObject().activeSelf());
    EXPECT_EQ(data().NumLose, losses) << "the run is not lost yet";

    // Stands for a player who took the offer: the dialog is closed and the run resumed directly,
    // without watching the video.
    secondChance().Hide();
    play().SecondChance();
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING);
    // Compared exactly, which works because no frame has run since the resume to count the shield
    // down.
    EXPECT_EQ(canon().TimeImmortal, 3.0f);

    stepSeconds(0.5);
    // The video has to be ready again, or the refusal below could come from a missing video and
    // not from the limit of one offer a run.
    ASSERT_TRUE(waitForSecondChanceVideo());
    play().GameOver();
    EXPECT_FALSE(secondChance().gameObject().activeSelf()) << "once a run";
    EXPECT_TRUE(gameOver().gameObject().activeSelf());
    EXPECT_EQ(data().NumLose, losses + 1);

    closeDialogsAndReturnToStart();
    play().StartGame();
    // The new run needs its own score of at least 50 before an offer is possible.
    play().PlayUI->Score = 70;
    play().GameOver();
    EXPECT_TRUE(secondChance().gameObject().activeSelf()) << "a new run may be offered it again";
}

/// Counts the log lines holding `needle` while it lives.
class LogCount {
public:
    explicit LogCount(std::string needle) : needle_(std::move(needle)) { engine::Log::setSink(&capture, this); }
    ~LogCount() { engine::Log::setSink(nullptr, nullptr); }
    LogCount(const LogCount&) = delete;
    LogCount& operator=(const LogCount&) = delete;
    int count = 0;

private:
    // Static because the sink is a plain function with a user pointer, which carries the object. A
    // line counts once, however often it holds the needle.
    static void capture(engine::LogLevel, std::string_view line, void* user) {
        auto* self = static_cast<LogCount*>(user);
        if (line.find(self->needle_) != std::string_view::npos) ++self->count;
    }
    std::string needle_;
};

class PlayControllerFailingAdsTest : public PlayControllerTest {
public:
    // Set in the constructor so that the mode is in place before the harness starts the game.
    PlayControllerFailingAdsTest() { adsMode = sdk::adnetwork::FillMode::Fail; }
};

// A video that failed to load is asked for again as each run starts, so a later loss may still
// be offered the second chance.
TEST_F(PlayControllerFailingAdsTest, EachRunAsksAgainForASecondChanceVideoThatDidNotLoad) {
    // Lets the first request fail before the counter exists, so the counter sees only requests
    // made by the runs below.
    stepSeconds(3.0);
    ASSERT_FALSE(secondChance().AdController->IsAdLoaded());
    LogCount loads("Dialog second chance rewarded video is loading");
    play().StartGame();
    EXPECT_EQ(loads.count, 1);
    closeDialogsAndReturnToStart();
    play().StartGame();
    // The count is a running total: one request for each of the two runs, and none from the return
    // to START between them.
    EXPECT_EQ(loads.count, 2);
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
    // The try is spent as the run starts, yet the cannon stays in use to the run's end; the fall
    // back to cannon 0 comes with `ContinueGameOver`.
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
    // The level is looked at once a second, for at most 90 seconds, and the loop ends as soon as
    // it has left 0.
    for (int second = 0; second < 90 && data().CurrentLevel == 0; ++second) stepSeconds(1.0);
    EXPECT_EQ(data().CurrentLevel, 1);
    EXPECT_GT(data().Coin, 0) << "coins were collected";
    EXPECT_GT(data().NumBallShoot, 20);
}

}  // namespace
