#pragma once
#include <optional>

#include "engine/input/Controls.h"

union SDL_Event;

namespace engine {

// SDL's keys and game-controller parts as the engine's Controls know them; what Controls does
// not read maps to nothing.

/// A key by its place on the keyboard (SDL_Scancode), so W/A/S/D sit where they do on any layout.
std::optional<Key> keyOf(int scancode);
/// An SDL_GameControllerButton.
std::optional<PadButton> padButtonOf(int button);
/// An SDL_GameControllerAxis.
std::optional<PadAxis> padAxisOf(int axis);
/// An axis position as Controls reads it: sticks -1..1 with y up, triggers 0..1.
float padAxisValue(PadAxis axis, int raw);
/// Passes a key or controller button or axis event on to `controls`; false for any other
/// event. The system's key repeats are dropped: Controls repeats what needs repeating.
bool passControlEvent(Controls& controls, const SDL_Event& event);

}  // namespace engine
