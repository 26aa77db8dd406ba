/*
 * Translates SDL input events into calls on Controls. passControlEvent picks the event kind, has
 * keyOf, padButtonOf or padAxisOf turn SDL's code into the engine's, and forwards the result; axis
 * positions also go through padAxisValue. The lookups return an empty optional for codes without a
 * counterpart, and nothing is forwarded for those. No state is kept between events.
 */
#include "engine/platform/ControlMapping.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::optional<Key> keyOf(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_SPACE: return Key::Space;
        // Several physical keys can share one Key: both Enter keys, both Shift keys, and Escape
        // with the back key that Android devices send.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        default: return std::nullopt;
    }
}

std::optional<PadButton> padButtonOf(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// The right stick has no counterpart here, so its motion ends in the default case.
std::optional<PadAxis> padAxisOf(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
        default: return std::nullopt;
    }
}

float padAxisValue(PadAxis axis, int raw) {
    // SDL's range is lopsided, -32768 to 32767, so full deflection one way gives slightly less
    // than -1 and needs the clamp. A left stick pushed fully up reads -32768, is clamped to -1 and
    // comes out as 1 after the flip; 16384 on a trigger gives about 0.5.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's sticks point y down, as its window does.
    return axis == PadAxis::LeftY ? -value : value;
}

bool passControlEvent(Controls& controls, const SDL_Event& e) {
    switch (e.type) {
        // The braces give `key` its own scope; without them the later case labels would jump over
        // its initialisation, which does not compile.
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Tested before the lookup, so a repeat counts as handled even for a key that keyOf
            // does not know, whose first press returns false.
            if (e.key.repeat) return true;
            const std::optional<Key> key = keyOf(e.key.keysym.scancode);
            if (!key) return false;
            if (e.type == SDL_KEYDOWN) controls.keyDown(*key);
            else controls.keyUp(*key);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const std::optional<PadButton> button = padButtonOf(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) controls.padButtonDown(*button);
                else controls.padButtonUp(*button);
            }
            // A button without a counterpart still counts as handled, unlike an unknown key.
            // Unknown axes are treated the same way below.
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const std::optional<PadAxis> axis = padAxisOf(e.caxis.axis))
                controls.padAxis(*axis, padAxisValue(*axis, e.caxis.value));
            return true;
        default: return false;
    }
}

}  // namespace engine
