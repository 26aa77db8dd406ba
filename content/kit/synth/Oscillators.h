#pragma once
#include "content/kit/synth/Envelope.h"
#include "content/kit/synth/Signal.h"

namespace content::kit::synth {

enum class Wave {
    Sine,      // pure: sub bass, soft bleeps
    Square,    // hollow and bright; narrow pulses thin it towards a nasal buzz
    Triangle,  // soft and flute-like
    Saw,       // buzzy and full: basses, pads, brass
};

struct ToneOptions {
    double pulseWidth = 0.5;  // Square: the part of each cycle spent high, 0.01..0.99
    double phase = 0.0;       // where in its cycle the wave starts, in cycles
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;  // depth either side of the pitch
};

/// `seconds` of a wave at full level whose pitch (Hz) follows `frequency`. Square and saw are
/// band-limited (PolyBLEP), so high notes do not fold back into hiss. Phase 0 starts a sine at 0
/// going up, a square high, a triangle and a saw at -1.
Signal tone(Wave wave, const Envelope& frequency, double seconds, const ToneOptions& options = {});

/// Two-operator FM: a sine carrier at `frequency` whose phase a sine at `ratio` times that
/// frequency bends by `index` (radians). Whole ratios give harmonic tones, others bells and metal;
/// a falling index makes the bright attack of a struck sound.
Signal fm(const Envelope& frequency, double ratio, const Envelope& index, double seconds);

}  // namespace content::kit::synth
