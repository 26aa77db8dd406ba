#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/GameController.h"
#include "game/boss/Boss.h"
#include "game/field/FrameGame.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "tests/support/game/PlayHarness.h"

// The built-in player carried on from a saved record, through the real menu, pointer and dialogs.

namespace {

using quenvale::Game_Status;

constexpr double kPlayLimitSeconds = 300.0;

class AutoPlayerCampaignTest : public testing_support::PlayHarness {
protected:
    void beforeFirstScene() override { ASSERT_TRUE(store->set("Quenvale", quenvale::RecordXml::Write(record))); }

    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }
    /// The record as the game last wrote it to the store.
    quenvale::DataGame saved() const {
        const auto text = store->get("Quenvale");
        if (!text) return {};
        return quenvale::RecordXml::Read(*text).Record.value_or(quenvale::DataGame{});
    }

    quenvale::DataGame record;
};

class FromTheFirstBossLevel : public AutoPlayerCampaignTest {
protected:
    FromTheFirstBossLevel() {
        record.CurrentLevel = 4;
        record.FireSpeed = 12;
        record.FirePower = 1.5f;
    }
};

// Level 5 is the first boss: the player stays under it, dodges its bombs and thrown balls, kills
// it and goes on to level 6 within five minutes of play.
TEST_F(FromTheFirstBossLevel, KillsTheBossAndGoesOnToLevelSix) {
    quenvale::AutoPlayer::Install();
    bool bossSeen = false;
    int runs = 0;
    Game_Status last = play().GameStatus;
    for (int frame = 0; frame < kPlayLimitSeconds * 60 && data().CurrentLevel < 5; ++frame) {
        step();
        bossSeen = bossSeen || field().Boss;
        if (play().GameStatus == Game_Status::PLAYING && last == Game_Status::START) ++runs;
        last = play().GameStatus;
    }
    EXPECT_TRUE(bossSeen);
    ASSERT_EQ(data().CurrentLevel, 5) << "after " << runs << " runs";
    EXPECT_EQ(data().NumBossKill, 1);
    EXPECT_EQ(saved().CurrentLevel, 5) << "the won level was saved";
    EXPECT_NE(analyticsText().find("\"name\":\"Lvl_5\""), std::string::npos);
    RecordProperty("runs", runs);
}

class FromLevelThirteen : public AutoPlayerCampaignTest {
protected:
    FromLevelThirteen() {
        record.CurrentLevel = 12;
        record.FireSpeed = 20;
        record.FirePower = 3.0f;
        record.FirstDie = true;
    }
};

// Once survival is open every third run is a survival run, chosen on the menu's switch through
// the pointer and switched back for the next run; the survival run sets a high score.
TEST_F(FromLevelThirteen, PlaysEveryThirdRunInSurvivalAndSetsAHighScore) {
    quenvale::AutoPlayer::Install();
    std::vector<bool> survivalRuns;
    Game_Status last = play().GameStatus;
    for (int frame = 0; frame < kPlayLimitSeconds * 60 && survivalRuns.size() < 4; ++frame) {
        step();
        if (play().GameStatus == Game_Status::PLAYING && last == Game_Status::START)
            survivalRuns.push_back(play().SurvivalMode);
        last = play().GameStatus;
    }
    // The fourth run shows the switch set back after the survival run has ended and been saved.
    EXPECT_EQ(survivalRuns, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(data().FirstChangeMode) << "the switch was pressed";
    EXPECT_GT(data().HighScore, 0);
    EXPECT_EQ(saved().HighScore, data().HighScore) << "the high score was saved";
    EXPECT_NE(analyticsText().find("start_game_surviral"), std::string::npos);
}

}  // namespace
