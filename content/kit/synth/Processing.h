#pragma once
#include "content/kit/synth/Signal.h"

namespace content::kit::synth {

/// Soft saturation: `drive` 1 is gentle warmth, 10 is fuzz. A full-scale input stays full scale.
Signal& distort(Signal& signal, double drive);
Sound& distort(Sound& sound, double drive);

/// Fewer bits (1..16) and each sample held for `holdFrames`: the crunch of old consoles.
Signal& bitcrush(Signal& signal, int bits, int holdFrames = 1);

/// Repeats after `delaySeconds`, each `feedback` (0..0.95) as loud as the one before, mixed in at
/// `wet` (0..1) over the dry sound. Keeps the length: extend the signal first to hear the tail.
Signal& echo(Signal& signal, double delaySeconds, double feedback, double wet);
Sound& echo(Sound& sound, double delaySeconds, double feedback, double wet);
/// An echo whose repeats bounce between the left and the right.
Sound& pingPong(Sound& sound, double delaySeconds, double feedback, double wet);

/// A room to a hall: `size` 0..1 sets how long it rings, `damping` 0..1 how dull the tail
/// gets, `wet` 0..1 how much of it is heard. Keeps the length.
Sound& reverb(Sound& sound, double size, double damping, double wet);

/// Places a mono signal: -1 hard left, 0 centre (full level in both), 1 hard right.
Sound pan(const Signal& mono, double position);

}  // namespace content::kit::synth
