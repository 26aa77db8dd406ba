#pragma once
#include "content/kit/synth/Signal.h"

/// Sounds built the way game content builds them, to show the kit covers a casual game's needs.
namespace sound_examples {

/// A soft, woody UI tick.
content::kit::synth::Sound buttonClick();
/// The bright two-note chime of picking up a coin, with a bouncing echo.
content::kit::synth::Sound coinPickup();
/// Four bars of upbeat music: drums, bass, pad chords and an echoing arpeggio (Am F C G).
content::kit::synth::Sound musicLoop();

}  // namespace sound_examples
