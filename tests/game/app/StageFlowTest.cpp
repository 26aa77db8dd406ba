#include <string>
#include <vector>

#include "content/scenes/StageScenes.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/Screen.h"
#include "game/app/GameColor.h"
#include "game/app/GameController.h"
#include "game/app/MainController.h"
#include "game/app/ScreenManager.h"
#include "game/common/SceneNames.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "tests/support/game/GameHarness.h"

namespace {

using quenvale::GameController;
using quenvale::Preference;
using quenvale::StateGame;
using testing_support::GameHarness;

// Shared by both noted controllers, as the engine creates them and the tests hold no handle to
// them; SetUp empties it for each test.
std::vector<std::string> stageLog;

/// The real stage controllers, noting what the stage machine tells them.
struct NotedPlay : quenvale::PlayController {
    // The instance id tells one controller from its successor after a reload. The call to the base
    // keeps the real behaviour, such as saving on close.
    void OnStageOpen() override {
        stageLog.push_back("play " + std::to_string(instanceId()) + " open");
        PlayController::OnStageOpen();
    }
    void OnStageClose() override {
        stageLog.push_back("play " + std::to_string(instanceId()) + " close");
        PlayController::OnStageClose();
    }
};

// Only takes notes: the base is not called, so the real opening and closing work of the main stage
// does not run in these tests.
struct NotedMain : quenvale::MainController {
    void OnStageOpen() override { stageLog.push_back("main open"); }
    void OnStageClose() override { stageLog.push_back("main close"); }
};

class StageFlowTest : public GameHarness {
protected:
    // The scenes are added after the harness's own set-up and before any scene loads, so that the
    // stage names lead to the noted controllers.
    void SetUp() override {
        GameHarness::SetUp();
        stageLog.clear();
        engine::SceneRegistry::add(quenvale::SceneNames::PLAY, [] { engine::GameObject::create("Play").addComponent<NotedPlay>(); });
        engine::SceneRegistry::add(quenvale::SceneNames::MAIN, [] { engine::GameObject::create("Main").addComponent<NotedMain>(); });
    }
    quenvale::ScreenManager& screens() { return *GameController::ScreenManager.get(); }
    /// Boots the first scene; returns once the play stage is open.
    void boot() {
        loadScene(content::scenes::kFirstScene);
        ASSERT_TRUE(GameController::ScreenManager);
        // Ten frames are a limit, not an expected time: a stage that never opens fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 10 && quenvale::ScreenManager::isLoadScreen; ++i) step();
        ASSERT_FALSE(quenvale::ScreenManager::isLoadScreen);
    }
    std::string storedRecord() { return store->getString("Quenvale", ""); }
};

TEST_F(StageFlowTest, TheFirstSceneOpensThePlayStageAfterItsSceneLoads) {
    EXPECT_EQ(GameController::Instance(), nullptr) << "no root before the first scene";
    loadScene(content::scenes::kFirstScene);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_TRUE(quenvale::ScreenManager::isLoadScreen);
    EXPECT_EQ(screens().stateGame, StateGame::PLAY);
    // The request is already visible in stateGame, but no controller has been told to open yet.
    EXPECT_TRUE(stageLog.empty());
    step(3);  // the swap, the frame it is seen done, then the stage opens
    ASSERT_EQ(stageLog.size(), 1u);
    EXPECT_FALSE(quenvale::ScreenManager::isLoadScreen);
    EXPECT_TRUE(screens().PlayController);
    EXPECT_EQ(screens().currentStage.get(), screens().PlayController.get());
    EXPECT_EQ(screens().backState, StateGame::LOAD);
}

TEST_F(StageFlowTest, ReopeningPlayReloadsItsSceneAndTheOldControllerSaves) {
    boot();
    const std::string firstOpen = stageLog.back();
    Preference::Instance().DataGame.Coin = 77;
    screens().OpenStage(StateGame::PLAY);
    // Read before any step, so the old stage must have closed and saved inside the OpenStage call
    // itself.
    EXPECT_NE(storedRecord().find("<Coin>77</Coin>"), std::string::npos) << "closing the stage saved";
    step(3);
    ASSERT_EQ(stageLog.size(), 3u);
    // Cutting the last four letters, "open", from "play 12 open" leaves "play 12 ", so the close
    // must come from the same instance that opened first.
    EXPECT_EQ(stageLog[1], firstOpen.substr(0, firstOpen.size() - 4) + "close");
    EXPECT_NE(stageLog[2], firstOpen) << "a new controller opened";
}

TEST_F(StageFlowTest, ASecondRequestOnTheNextFrameAbandonsTheFirst) {
    boot();
    stageLog.clear();
    screens().OpenStage(StateGame::MAIN);
    // One frame only: the main stage has been asked for but has not opened when the next request
    // arrives.
    step();
    screens().OpenStage(StateGame::PLAY);
    step(5);
    ASSERT_FALSE(stageLog.empty());
    EXPECT_EQ(std::count(stageLog.begin(), stageLog.end(), "main open"), 0);
    EXPECT_EQ(stageLog.back().substr(stageLog.back().size() - 4), "open");
    EXPECT_EQ(screens().stateGame, StateGame::PLAY);
    // The back state follows the requests, not the openings: it is MAIN although that stage never
    // opened.
    EXPECT_EQ(screens().backState, StateGame::MAIN);
}

TEST_F(StageFlowTest, ACallbackThatRequestsAnotherStageLeavesTheOpeningToIt) {
    boot();
    stageLog.clear();
    bool called = false;
    // The callback runs before Main is told to open. Its own request therefore closes a Main that
    // never logged an opening, and the outer request must not go on to open it.
    screens().OpenStage(StateGame::MAIN, [&] {
        called = true;
        screens().OpenStage(StateGame::PLAY);
    });
    step(6);
    EXPECT_TRUE(called);
    EXPECT_EQ(std::count(stageLog.begin(), stageLog.end(), "main open"), 0);
    EXPECT_EQ(std::count(stageLog.begin(), stageLog.end(), "main close"), 1) << "the newer request closed Main";
    EXPECT_EQ(stageLog.back().substr(stageLog.back().size() - 4), "open");
    EXPECT_FALSE(quenvale::ScreenManager::isLoadScreen);
}

TEST_F(StageFlowTest, PauseStampsAndSavesResumeSavesQuitStampsAndSaves) {
    boot();
    auto& record = Preference::Instance().DataGame;
    stepSeconds(2.0);
    // Taken before the pause is sent; no frame passes between the two, so the stamp must match
    // exactly.
    const std::int64_t pausedAt = engine::LocalClock::now();
    world->sendApplicationPause(true);
    EXPECT_EQ(record.LastOnlineTime, pausedAt);
    EXPECT_NE(storedRecord().find("<LastOnlineTime>" + std::to_string(pausedAt)), std::string::npos);

    stepSeconds(1.0);
    // Changed while paused and saved by nothing else, so finding it in the store proves that the
    // resume wrote the record.
    record.Coin = 5;
    world->sendApplicationPause(false);
    EXPECT_EQ(record.LastOnlineTime, pausedAt) << "resuming does not stamp";
    EXPECT_NE(storedRecord().find("<Coin>5</Coin>"), std::string::npos) << "resuming saves";

    stepSeconds(1.0);
    world->sendApplicationQuit();
    EXPECT_EQ(record.LastOnlineTime, engine::LocalClock::now());
    EXPECT_NE(storedRecord().find("<LastOnlineTime>" + std::to_string(engine::LocalClock::now())), std::string::npos);
}

TEST_F(StageFlowTest, CanvasScaleFollowsTheScreenHeight) {
    engine::Screen::setSize(1080, 1920);
    loadScene(content::scenes::kFirstScene);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GameController::Instance()->CanvasScale, 0.6666667f);
}

TEST(GameColorTest, PaletteOrder) {
    EXPECT_EQ(quenvale::GameColor::GAME_COLOR[0], quenvale::GameColor::C1);
    EXPECT_EQ(quenvale::GameColor::GAME_COLOR[8], engine::Color::rgb8(255, 63, 129));
}

}  // namespace

namespace {

class MainSceneTest : public testing_support::GameHarness {};

TEST_F(MainSceneTest, ThePlayButtonOfTheMainSceneOpensThePlayStage) {
    quenvale::DataGame greeted;  // no daily reward over the main scene's button
    // A stamp with the run's own start date counts as today's reward already shown.
    greeted.DailyRewardLastTime = kStartTicks;
    ASSERT_TRUE(store->set("Quenvale", quenvale::RecordXml::Write(greeted)));
    loadScene(content::scenes::kFirstScene);
    step(3);
    auto& screens = *quenvale::GameController::ScreenManager.get();
    screens.OpenStage(quenvale::StateGame::MAIN);
    step(3);
    ASSERT_TRUE(screens.MainController);
    EXPECT_EQ(screens.currentStage.get(), screens.MainController.get());

    press({360, 520});  // the play button, a little below the middle of the screen
    // A frame between press and release lets the button see them as two events.
    step();
    release({360, 520});
    step(4);
    EXPECT_EQ(screens.stateGame, quenvale::StateGame::PLAY);
    EXPECT_TRUE(screens.PlayController);
    EXPECT_FALSE(quenvale::ScreenManager::isLoadScreen);
}

}  // namespace
