#pragma once
#include <functional>

#include "content/kit/synth/Signal.h"

namespace content::kit::synth {

/// Scales so the loudest sample sits at `peak`; silence stays silent.
Signal& normalise(Signal& signal, double peak = 0.9);
Sound& normalise(Sound& sound, double peak = 0.9);

/// A look-ahead peak limiter: keeps both channels within ±`ceiling`, bringing the gain down
/// smoothly just before a peak arrives and back up over `releaseSeconds`.
Sound& limit(Sound& sound, double ceiling = 0.9, double releaseSeconds = 0.08);

/// Something done to a whole sound in place, keeping its length: a filter, an echo, a reverb.
using Effect = std::function<void(Sound&)>;

/// Applies `effect` to a loop as if it had been playing round and round for a while, so echoes,
/// reverb tails, filter states and the limiter's gain carry over the seam instead of starting
/// from silence.
void processAsLoop(Sound& loop, const Effect& effect);

/// Adds `piece` into `loop` starting at `frame`; whatever runs past the end wraps to the start.
void addWrapped(Signal& loop, const Signal& piece, std::size_t frame, double factor = 1.0);

}  // namespace content::kit::synth
