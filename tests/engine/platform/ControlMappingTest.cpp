/*
 * Hands SDL events built by small helpers straight to passControlEvent, without SDL's queue, and
 * checks after a step what Controls and Input report. The return value says whether the event was
 * taken: mapped keys, buttons and axes give true, while an unread key or an unrelated event gives
 * false.
 */
#include <SDL.h>

#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/platform/ControlMapping.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Controls;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event buttonEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The value is SDL's raw signed 16 bits, -32768 to 32767; scaling it is left to the mapping under
// test.
SDL_Event axisEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

class ControlMappingTest : public testing_support::EngineTest {};

TEST_F(ControlMappingTest, TheWindowsKeysAndControllerPartsReachControlsByTheirPlace) {
    Controls& controls = Controls::current();
    for (const SDL_Event& e : {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER),
                               buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
                               axisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768),  // pushed up: SDL counts y down
                               axisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)})
        EXPECT_TRUE(engine::passControlEvent(controls, e));
    step();
    EXPECT_TRUE(controls.held(Key::D));
    // The keypad's Enter was pressed, so it must share one key with the main Enter.
    EXPECT_TRUE(controls.held(Key::Enter));
    EXPECT_TRUE(controls.held(PadButton::B));
    // The raw -32768 has to come out as exactly 1: the sign flips, and dividing by 32767 alone
    // would give about 1.00003, which this comparison refuses.
    EXPECT_FLOAT_EQ(controls.axis(PadAxis::LeftY), 1.0f);
    EXPECT_FLOAT_EQ(controls.axis(PadAxis::TriggerRight), 1.0f);
    EXPECT_TRUE(engine::Input::current().pointerHeld()) << "D and the trigger play the finger";

    // Release and repeat arrive before the same step. If the repeat counted as a press, D would be
    // held again at the check below.
    engine::passControlEvent(controls, keyEvent(SDL_KEYUP, SDL_SCANCODE_D));
    // The system's own repeat is not a new press.
    EXPECT_TRUE(engine::passControlEvent(controls, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, true)));
    engine::passControlEvent(controls, buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
    step();
    EXPECT_FALSE(controls.held(Key::D));
    EXPECT_FALSE(controls.held(PadButton::B));
    EXPECT_FALSE(engine::passControlEvent(controls, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F1)))
        << "keys the game does not read are left to the window";
    // An event that is no control input at all is declined as well.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(engine::passControlEvent(controls, quit));
}

}  // namespace
