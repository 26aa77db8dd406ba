#pragma once
#include "content/kit/synth/Sequencer.h"

/// Ready-made instruments for sequences. Each plays the note's pitch (drums use it as their
/// tuning), scales with velocity, and may ring on past the note's length.
namespace content::kit::synth::instruments {

/// A sine that drops from high to the note's pitch, with a click on top. Tune it near A1.
Instrument kick(double decaySeconds = 0.4);
/// A short pitched body plus a crack of band-passed noise. Tune it near G3.
Instrument snare(double decaySeconds = 0.18);
/// High-passed noise; a longer decay opens the hat.
Instrument hat(double decaySeconds = 0.05);
/// Saw and sine through a resonant low pass that closes after the attack. `brightness` scales
/// the filter (1 is round, 2 is biting).
Instrument bass(double brightness = 1.0);
/// A pulse wave whose filter snaps shut: arpeggios and marimba-like leads.
Instrument pluck(double decaySeconds = 0.3);
/// A soft square-and-triangle lead with a gentle vibrato.
Instrument lead();
/// Three detuned saws, darkened, fading in and out slowly: chords behind everything.
Instrument pad(double attackSeconds = 0.25, double releaseSeconds = 0.6);
/// A struck FM bell.
Instrument bell(double decaySeconds = 1.2);

}  // namespace content::kit::synth::instruments
