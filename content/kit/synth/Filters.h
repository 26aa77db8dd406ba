#pragma once
#include "content/kit/synth/Envelope.h"
#include "content/kit/synth/Signal.h"

namespace content::kit::synth {

/// Gentle 6 dB-per-octave filters: take the edge off a sound, or thin out its bottom.
/// Cutoffs follow an envelope (Hz) and are kept within 10 Hz..20 kHz.
Signal& onePoleLowPass(Signal& signal, const Envelope& cutoffHz);
Signal& onePoleHighPass(Signal& signal, const Envelope& cutoffHz);
Sound& onePoleLowPass(Sound& sound, const Envelope& cutoffHz);
Sound& onePoleHighPass(Sound& sound, const Envelope& cutoffHz);

enum class FilterMode { LowPass, HighPass, BandPass };

/// The resonant 12 dB-per-octave state-variable filter of analogue synths, in a form that stays
/// stable however fast the cutoff sweeps. `q` 0.707 is flat; higher values ring at the cutoff
/// (kept within 0.1..40). A band pass keeps unit gain at its centre.
Signal& filter(Signal& signal, FilterMode mode, const Envelope& cutoffHz, double q = 0.707);
Sound& filter(Sound& sound, FilterMode mode, const Envelope& cutoffHz, double q = 0.707);

}  // namespace content::kit::synth
