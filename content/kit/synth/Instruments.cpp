/*
 * Builds each instrument as a lambda that captures its settings and renders one whole note when
 * called with a NoteOn. Inside, oscillators or noise supply the raw sound, filters and envelopes
 * carve it, and velocity scales the finished signal last. The drums, pluck and bell take their
 * length from a decay setting, while bass, lead and pad last for the note plus a release. No state
 * is kept between calls, so equal notes come out equal.
 */
#include "content/kit/synth/Instruments.h"

#include <algorithm>
#include <cmath>

#include "content/kit/synth/Filters.h"
#include "content/kit/synth/Noise.h"
#include "content/kit/synth/Oscillators.h"
#include "content/kit/synth/Processing.h"

namespace content::kit::synth::instruments {
namespace {

/// A frequency kept where filters and oscillators behave.
double hz(double value) { return std::clamp(value, 20.0, 18000.0); }

// Turns a detuning in cents, 1200 to the octave, into a frequency ratio: 7 gives about 1.00405 and
// -7 about 0.99596.
double cents(double value) { return std::exp2(value / 1200.0); }

}  // namespace

Instrument kick(double decaySeconds) {
    return [decaySeconds](const NoteOn& n) {
        const double seconds = decaySeconds + 0.01;
        // For a 55 Hz note the pitch starts at 275 Hz, drops to 88 Hz in 15 ms and settles on 55
        // Hz over the next 90 ms. Each target passes through hz(), so a very low note levels out
        // at 20 Hz.
        const Envelope pitch = Envelope(hz(n.frequency * 5.0)).glide(hz(n.frequency * 1.6), 0.015).glide(hz(n.frequency), 0.09);
        Signal body = tone(Wave::Sine, pitch, seconds);
        body.shape(percussive(0.001, decaySeconds, -5.0));
        Signal click = noise(NoiseColor::White, 0.012, n.seed);
        onePoleHighPass(click, 1500.0);
        click.shape(percussive(0.0005, 0.01, -4.0));
        body.add(click, 0.0, 0.35);
        distort(body, 1.6);
        // Velocity has to follow the tanh in distort: scaling the input instead would make soft
        // hits cleaner as well as quieter.
        return body.gain(n.velocity);
    };
}

Instrument snare(double decaySeconds) {
    return [decaySeconds](const NoteOn& n) {
        const double seconds = decaySeconds + 0.01;
        Signal body = tone(Wave::Triangle, Envelope(hz(n.frequency * 1.5)).glide(hz(n.frequency), 0.03), 0.12);
        body.shape(percussive(0.001, 0.1, -5.0)).gain(0.7);
        Signal crack = noise(NoiseColor::White, seconds, n.seed);
        filter(crack, FilterMode::BandPass, 3200.0, 0.7);
        onePoleHighPass(crack, 700.0);
        crack.shape(percussive(0.001, decaySeconds, -4.0)).gain(1.6);
        crack.add(body);
        return crack.gain(n.velocity);
    };
}

Instrument hat(double decaySeconds) {
    return [decaySeconds](const NoteOn& n) {
        Signal s = noise(NoiseColor::White, decaySeconds + 0.01, n.seed);
        filter(s, FilterMode::HighPass, 7000.0, 0.8);
        s.shape(percussive(0.0005, decaySeconds, -6.0));
        return s.gain(0.6 * n.velocity);
    };
}

Instrument bass(double brightness) {
    return [brightness](const NoteOn& n) {
        const Adsr shape{0.004, 0.18, 0.65, 0.05};
        const double seconds = n.seconds + shape.release;
        Signal s = tone(Wave::Saw, n.frequency, seconds);
        s.gain(0.6).add(tone(Wave::Sine, n.frequency, seconds), 0.0, 0.7);
        // The cutoff tracks the note, so the tone stays alike across the range: 55 Hz at
        // brightness 1.2 sweeps from 594 Hz to 198 Hz in 160 ms.
        const Envelope cutoff = Envelope(hz(n.frequency * 9.0 * brightness)).to(hz(n.frequency * 3.0 * brightness), 0.16, -3.0);
        filter(s, FilterMode::LowPass, cutoff, 1.8);
        s.shape(adsr(shape, n.seconds));
        return s.gain(n.velocity);
    };
}

Instrument pluck(double decaySeconds) {
    return [decaySeconds](const NoteOn& n) {
        Signal s = tone(Wave::Square, n.frequency, decaySeconds + 0.01, {.pulseWidth = 0.3});
        filter(s, FilterMode::LowPass, Envelope(hz(n.frequency * 12.0)).to(hz(n.frequency * 1.5), decaySeconds, -4.0), 1.2);
        s.shape(percussive(0.002, decaySeconds, -4.0));
        return s.gain(n.velocity);
    };
}

Instrument lead() {
    return [](const NoteOn& n) {
        const Adsr shape{0.012, 0.12, 0.7, 0.12};
        const double seconds = n.seconds + shape.release;
        const ToneOptions wobble{.pulseWidth = 0.4, .vibratoHz = 5.5, .vibratoSemitones = 0.12};
        Signal s = tone(Wave::Square, n.frequency, seconds, wobble);
        s.gain(0.5).add(tone(Wave::Triangle, n.frequency, seconds, wobble), 0.0, 0.6);
        onePoleLowPass(s, hz(n.frequency * 6.0));
        s.shape(adsr(shape, n.seconds));
        return s.gain(n.velocity);
    };
}

Instrument pad(double attackSeconds, double releaseSeconds) {
    return [attackSeconds, releaseSeconds](const NoteOn& n) {
        const Adsr shape{attackSeconds, 0.3, 0.8, releaseSeconds};
        const double seconds = n.seconds + releaseSeconds;
        Signal s = Signal::silence(seconds);
        const double detune[3] = {-7.0, 0.0, 7.0};
        // Starting the saws a third of a cycle apart keeps their jumps from landing together at
        // the attack. At 0.35 each, the three add up to about 1.05 at most.
        for (int v = 0; v < 3; ++v)
            s.add(tone(Wave::Saw, n.frequency * cents(detune[v]), seconds, {.phase = v / 3.0}), 0.0, 0.35);
        // The 2800 Hz cap takes over for notes above 700 Hz; 220 Hz gives a cutoff of 880 Hz.
        filter(s, FilterMode::LowPass, std::min(hz(n.frequency * 4.0), 2800.0), 0.8);
        s.shape(adsr(shape, n.seconds));
        return s.gain(n.velocity);
    };
}

Instrument bell(double decaySeconds) {
    return [decaySeconds](const NoteOn& n) {
        Signal s = fm(n.frequency, 3.5, Envelope(3.0).to(0.2, decaySeconds, -3.0), decaySeconds);
        s.shape(percussive(0.001, decaySeconds, -5.0));
        return s.gain(n.velocity);
    };
}

}  // namespace content::kit::synth::instruments
