/*
 * Boots the game into its play stage and gives tests access to the live objects there. SetUp seeds
 * the store, loads the scene and steps until loading ends. The accessors and pressToStart rely on
 * that having succeeded.
 */
#include "tests/support/game/PlayHarness.h"

#include "content/scenes/StageScenes.h"
#include "engine/render/Camera.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/save/RecordXml.h"
#include "game/weapons/Canon.h"

namespace testing_support {

void PlayHarness::SetUp() {
    GameHarness::SetUp();
    beforeFirstScene();
    // Checked after the hook, so a record the fixture wrote there is kept rather than overwritten.
    if (greetedToday && !store->get("Quenvale")) {
        quenvale::DataGame greeted;
        greeted.DailyRewardLastTime = kStartTicks;
        ASSERT_TRUE(store->set("Quenvale", quenvale::RecordXml::Write(greeted)));
    }
    loadScene(content::scenes::kFirstScene);
    // Stops as soon as the flag drops; after 10 steps the assertion below fails instead of the
    // test hanging.
    for (int i = 0; i < 10 && quenvale::ScreenManager::isLoadScreen; ++i) step();
    ASSERT_FALSE(quenvale::ScreenManager::isLoadScreen) << "the play stage did not open";
    ASSERT_NE(quenvale::PlayController::Current(), nullptr);
    ASSERT_EQ(play().GameStatus, quenvale::Game_Status::START);
}

// Looked up again on each call and dereferenced unchecked, so a play stage must be current.
quenvale::PlayController& PlayHarness::play() { return *quenvale::PlayController::Current(); }
quenvale::FrameGame& PlayHarness::field() { return *play().FrameGame.get(); }
quenvale::Canon& PlayHarness::canon() { return *play().Canon.get(); }
quenvale::EffectController& PlayHarness::effects() { return *play().EffectController.get(); }

engine::Vec2 PlayHarness::screenPointAt(engine::Vec2 at) { return engine::Camera::main()->worldToScreen(at); }

void PlayHarness::pressToStart() {
    press(screenPointAt({0.0f, 0.0f}));
    step();
}

}  // namespace testing_support
