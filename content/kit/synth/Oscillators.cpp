/*
 * Renders pitched waves sample by sample, with a phase counted in cycles. The frequency envelope
 * is first turned into a step per frame, with vibrato applied and the step capped at half a cycle;
 * the sample loops then read the wave at the current phase and advance by that step. Adding up
 * steps lets the pitch move without a break in the phase.
 */
#include "content/kit/synth/Oscillators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::kit::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The band-limiting correction for a jump of height 2 at phase 0, `dt` cycles per sample.
double polyBlep(double t, double dt) {
    // Only samples within one step of the jump are altered: just after it the result rises from -1
    // to 0, just before it from 0 to 1. With dt at 0 neither test passes, so nothing is divided by
    // 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

template <Wave kWave>
double waveAt(double p, double dt, double width) {
    if constexpr (kWave == Wave::Sine) {
        return std::sin(kTwoPi * p);
    } else if constexpr (kWave == Wave::Square) {
        double v = p < width ? 1.0 : -1.0;
        v += polyBlep(p, dt);                // rising edge at 0
        v -= polyBlep(wrap(p - width), dt);  // falling edge at `width`
        return v;
    } else if constexpr (kWave == Wave::Triangle) {
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    } else {
        // A saw falls by 2 where the square rises, hence the minus sign; at p = 0 the sample lands
        // on 0, midway through the drop.
        return 2.0 * p - 1.0 - polyBlep(p, dt);
    }
}

template <Wave kWave>
void oscillate(Signal& out, const std::vector<float>& rate, double phase, double width) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(waveAt<kWave>(phase, rate[i], width));
        phase += rate[i];
        // One subtraction is enough because cyclesPerSample keeps steps at 0.5 or less.
        if (phase >= 1.0) phase -= 1.0;
    }
}

/// Cycles per sample at each frame, vibrato included.
std::vector<float> cyclesPerSample(const Envelope& frequency, std::size_t frames, const ToneOptions& o) {
    std::vector<float> rate = frequency.render(frames);
    const bool vibrato = o.vibratoHz > 0.0 && o.vibratoSemitones != 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        double hz = std::fabs(rate[i]);
        // A depth of 0.12 semitones swings 440 Hz up to about 443.1 Hz and down to about 437.0 Hz.
        if (vibrato) hz *= std::exp2(o.vibratoSemitones / 12.0 * std::sin(kTwoPi * o.vibratoHz * secondsOf(i)));
        rate[i] = static_cast<float>(std::min(hz / kSampleRate, 0.5));  // nothing above Nyquist
    }
    return rate;
}

}  // namespace

Signal tone(Wave wave, const Envelope& frequency, double seconds, const ToneOptions& options) {
    Signal out = Signal::silence(seconds);
    const std::vector<float> rate = cyclesPerSample(frequency, out.size(), options);
    const double width = std::clamp(options.pulseWidth, 0.01, 0.99);
    const double phase = wrap(options.phase);
    switch (wave) {
        case Wave::Sine: oscillate<Wave::Sine>(out, rate, phase, width); break;
        case Wave::Square: oscillate<Wave::Square>(out, rate, phase, width); break;
        case Wave::Triangle: oscillate<Wave::Triangle>(out, rate, phase, width); break;
        case Wave::Saw: oscillate<Wave::Saw>(out, rate, phase, width); break;
    }
    return out;
}

Signal fm(const Envelope& frequency, double ratio, const Envelope& index, double seconds) {
    Signal out = Signal::silence(seconds);
    const std::vector<float> rate = cyclesPerSample(frequency, out.size(), {});
    const std::vector<float> depth = index.render(out.size());
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(std::sin(kTwoPi * carrier + depth[i] * std::sin(kTwoPi * modulator)));
        carrier = wrap(carrier + rate[i]);
        // The modulator may step more than a whole cycle, for instance 0.5 * 3.5 = 1.75, so it
        // needs wrap rather than a single subtraction.
        modulator = wrap(modulator + rate[i] * ratio);
    }
    return out;
}

}  // namespace content::kit::synth
