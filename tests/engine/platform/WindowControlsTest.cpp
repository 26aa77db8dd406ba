/*
 * Checks the same control mapping through a real Window: events are pushed onto SDL's queue,
 * pumpEvents takes them from there, and a step makes them visible in Controls and Input. The test
 * is skipped where no window can be opened.
 */
#include <SDL.h>

#include <string>

#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/platform/ControlMapping.h"
#include "engine/platform/Window.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Controls;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

class WindowControlsTest : public testing_support::EngineTest {
protected:
    // SDL_PushEvent copies the event into the queue, so the local may go out of scope at once.
    static void push(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    static void pushButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&e);
    }
    static void pushAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }
    // The order matters: pumping first lets the step that follows see the events, so the checks
    // need no second frame.
    void pumpAndStep(engine::Window& window) {
        window.pumpEvents(*world);
        step();
    }
};

TEST_F(WindowControlsTest, TheWindowPassesKeysAndControllerPartsOnByTheirPlace) {
    engine::Window window;
    std::string error;
    if (!window.open("controls", 90, 160, error)) GTEST_SKIP() << "no window here: " << error;
    Controls& controls = Controls::current();
    push(SDL_KEYDOWN, SDL_SCANCODE_D);
    push(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
    pushButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    pushAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up, as SDL counts y downwards
    pushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pumpAndStep(window);
    EXPECT_TRUE(controls.held(Key::D));
    EXPECT_TRUE(controls.held(Key::Enter));
    EXPECT_TRUE(controls.held(PadButton::B));
    // Full deflection must give exactly 1 with the sign turned, although SDL's negative side
    // reaches one unit further than its positive side.
    EXPECT_FLOAT_EQ(controls.axis(PadAxis::LeftY), 1.0f);
    EXPECT_FLOAT_EQ(controls.axis(PadAxis::TriggerRight), 1.0f);
    EXPECT_TRUE(engine::Input::current().pointerHeld()) << "D and the trigger play the finger";

    push(SDL_KEYUP, SDL_SCANCODE_D);
    // Sits in the queue behind the release, so taking it for a press would leave D held after the
    // pump.
    push(SDL_KEYDOWN, SDL_SCANCODE_D, true);  // the system's own repeat is not a new press
    pushButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
    pumpAndStep(window);
    EXPECT_FALSE(controls.held(Key::D));
    EXPECT_FALSE(controls.held(PadButton::B));
    // The window reports nothing about events it passes over, so the lookup is asked directly.
    EXPECT_FALSE(engine::keyOf(SDL_SCANCODE_F1).has_value()) << "keys the game does not read map to nothing";
}

}  // namespace
