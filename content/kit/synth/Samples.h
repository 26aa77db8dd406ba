#pragma once
#include "content/kit/synth/Signal.h"

/// Small finished sounds that show what the kit can do (and keep it honest in tests and in the
/// gallery), built the way game content builds its own.
namespace content::kit::synth::samples {

/// A soft, woody UI tick.
Sound buttonClick();
/// The bright two-note chime of picking up a coin, with a bouncing echo.
Sound coinPickup();
/// Four bars of upbeat music: drums, bass, pad chords and an echoing arpeggio (Am F C G).
Sound musicLoop();

}  // namespace content::kit::synth::samples
