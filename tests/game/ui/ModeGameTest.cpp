#include <gtest/gtest.h>

#include "content/scenes/StageScenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/ui/MenuUI.h"
#include "game/ui/ModeGame.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;
using quenvale::ModeGame;

quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

class ModeGameTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        stepSeconds(0.5);  // the menu has come in
    }

    quenvale::MenuUI& menu() { return *play().MenuUI; }
    ModeGame& mode() { return *menu().ModeGame; }
    bool shown() { return mode().gameObject().activeInHierarchy(); }

    /// Opens the menu again at `level`, as after a run.
    void reopenMenuAt(int level) {
        data().CurrentLevel = level;
        menu().Open();
        stepSeconds(0.4);
    }
    /// A press and release in the middle of the switch, through the pointer.
    void pressSwitch() {
        const auto corners = engine::RectTransform::of(mode().gameObject()).worldCorners();
        const engine::Vec2 at = (corners[0] + corners[2]) * 0.5f;
        press(at);
        step();
        release(at);
        step();
    }
    /// The panel in the window, settled: active and at the window's centre.
    static bool inWindow(const engine::RectTransform& panel) {
        return panel.gameObject().activeSelf() && std::abs(panel.transform().localPosition().x) < 0.5f;
    }
    /// Which of the three panels stands in the window: "level", "locked", "survival" or "".
    std::string panelShown() {
        if (inWindow(*mode().GoChalenger)) return "level";
        if (inWindow(*mode().GoSurvivalDisable)) return "locked";
        if (inWindow(*mode().GoSurvival)) return "survival";
        return "";
    }
    bool arrowsStill() {
        const engine::Color white = engine::Color::white();
        return mode().NextMode->color == white && mode().PreMode->color == white;
    }
    /// Some frame in the next second shows an arrow faded.
    bool arrowsBlink() {
        for (int frame = 0; frame < 60; ++frame) {
            step();
            if (mode().NextMode->color.a < 0.5f && mode().PreMode->color.a < 0.5f) return true;
        }
        return false;
    }
};

TEST_F(ModeGameTest, TheSwitchShowsFromLevelIndexSevenWithTheLevelAndBestScore) {
    data().HighScore = 12345;
    reopenMenuAt(6);
    EXPECT_FALSE(shown());
    reopenMenuAt(7);
    EXPECT_TRUE(shown());
    EXPECT_EQ(panelShown(), "level");
    EXPECT_EQ(mode().TextLevel->text, "Lv 8");
    EXPECT_EQ(mode().TextHighScore->text, "12.3k");
    reopenMenuAt(6);
    EXPECT_FALSE(shown());
}

// Locked, a press shows the locked panel for a second; a second press in it starts the second again.
TEST_F(ModeGameTest, WhileLockedAPressShowsTheLockedPanelForASecond) {
    reopenMenuAt(8);
    pressSwitch();
    EXPECT_EQ(play().GameStatus, Game_Status::START) << "the switch takes the press, no run starts";
    stepSeconds(0.3);
    EXPECT_EQ(panelShown(), "locked");
    EXPECT_FALSE(mode().GoChalenger->gameObject().activeSelf()) << "the level panel slid out and went";
    stepSeconds(0.4);
    pressSwitch();
    stepSeconds(0.7);
    EXPECT_EQ(panelShown(), "locked") << "1.1 s after the first press, 0.7 s after the second";
    stepSeconds(0.6);
    EXPECT_EQ(panelShown(), "level");
    EXPECT_FALSE(mode().GoSurvivalDisable->gameObject().activeSelf());
    EXPECT_FALSE(play().SurvivalMode);
    EXPECT_TRUE(data().FirstChangeMode);
}

TEST_F(ModeGameTest, OpenSurvivalTogglesAndTheFirstSwitchStopsTheArrowsForGood) {
    reopenMenuAt(8);
    EXPECT_TRUE(arrowsStill()) << "no call to a mode that is still locked";
    reopenMenuAt(9);
    EXPECT_TRUE(arrowsBlink());
    pressSwitch();
    stepSeconds(0.3);
    EXPECT_TRUE(play().SurvivalMode);
    EXPECT_FALSE(data().FirstChangeMode);
    EXPECT_EQ(panelShown(), "survival");
    EXPECT_TRUE(arrowsStill());
    // The menu shows the best score where the level badge was.
    EXPECT_FALSE(menu().TextLevel->transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(menu().TextHighScore->transform().parent()->gameObject().activeSelf());

    pressSwitch();
    stepSeconds(0.3);
    EXPECT_FALSE(play().SurvivalMode);
    EXPECT_EQ(panelShown(), "level");
    EXPECT_TRUE(menu().TextLevel->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(menu().TextHighScore->transform().parent()->gameObject().activeSelf());
    reopenMenuAt(9);
    EXPECT_FALSE(arrowsBlink());
}

TEST_F(ModeGameTest, AfterSwitchingAPressOnTheMenuStartsASurvivalRun) {
    reopenMenuAt(9);
    pressSwitch();
    pressToStart();
    step();
    ASSERT_EQ(play().GameStatus, Game_Status::PLAYING);
    EXPECT_TRUE(play().SurvivalMode);
    EXPECT_EQ(field().Balls.size(), 1u) << "the survival spawner's first ball, not a level's";
    EXPECT_EQ(data().CurrentLevel, 9) << "a survival run leaves the level where it is";
}

// The choice lives with the play stage: a reloaded stage starts in level mode.
TEST_F(ModeGameTest, AReloadedPlayStageStartsInLevelMode) {
    reopenMenuAt(12);
    pressSwitch();
    ASSERT_TRUE(play().SurvivalMode);
    play().CountPlay = 99;  // a mark the new stage's controller does not carry
    quenvale::GameController::ScreenManager->OpenStage(quenvale::StateGame::PLAY);
    step(3);
    for (int i = 0; i < 10 && quenvale::ScreenManager::isLoadScreen; ++i) step();
    stepSeconds(0.5);
    ASSERT_EQ(play().CountPlay, 0) << "a new play stage opened";
    EXPECT_FALSE(play().SurvivalMode);
    EXPECT_TRUE(shown());
    EXPECT_EQ(panelShown(), "level");
    EXPECT_FALSE(data().FirstChangeMode) << "the first switch is remembered";
}

}  // namespace
