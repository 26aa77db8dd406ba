/*
 * Drives an engine window with synthetic SDL events to check that ignorePlayerInput keeps a click
 * and a focus loss away from the pointer state, the behaviours' pause callback and the window's
 * pause tap, and that all three hear of them once it is switched off. Events go into SDL's queue,
 * the window pumps them into the world, and the results are read after a step.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "tests/support/engine/EngineTest.h"

namespace {

struct PauseHooks : engine::Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class WindowReplayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // SDL reads this hint when its video subsystem starts, so it is set before the window
        // opens; override priority also beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    static void pushClickAndFocusLoss() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 10;
        e.button.y = 10;
        SDL_PushEvent(&e);
        // Zeroes the union again, so no bytes of the mouse event are left in the window event.
        e = SDL_Event{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowReplayTest, WhileARecordingPlaysThePlayersPointerAndFocusReachNothing) {
    auto& hooks = engine::GameObject::create("Hooks").addComponent<PauseHooks>();
    engine::Window window;
    std::string error;
    if (!window.open("replay", 90, 160, error)) GTEST_SKIP() << "no window here: " << error;
    std::vector<bool> tapped;
    window.setPauseTap([&tapped](bool paused) { tapped.push_back(paused); });

    window.ignorePlayerInput(true);
    pushClickAndFocusLoss();
    window.pumpEvents(*world);
    step();
    EXPECT_FALSE(engine::Input::current().pointerHeld());
    EXPECT_TRUE(hooks.pauses.empty());
    EXPECT_TRUE(tapped.empty());

    window.ignorePlayerInput(false);
    pushClickAndFocusLoss();
    window.pumpEvents(*world);
    step();
    EXPECT_TRUE(engine::Input::current().pointerHeld());
    EXPECT_EQ(hooks.pauses, std::vector<bool>{true});
    EXPECT_EQ(tapped, std::vector<bool>{true}) << "a recording sees the pause the window sends";
}

}  // namespace
