/*
 * Filters audio in place, sample by sample, with a cutoff that is either fixed or follows an
 * envelope. A fixed cutoff has its coefficients worked out once, a moving one for each sample.
 * Filter memory starts at zero on every call, so a sound split over several calls would not carry
 * on smoothly. Stereo sounds run each channel through the mono version with its own memory.
 */
#include "content/kit/synth/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::kit::synth {
namespace {

constexpr double kMinCutoff = 10.0;
// Must stay below half of kSampleRate, where the tangent in SvfCoefficients has its pole.
constexpr double kMaxCutoff = 20000.0;

double clampCutoff(double hz) { return std::clamp(hz, kMinCutoff, kMaxCutoff); }

/// Per-frame cutoffs; a constant envelope is rendered as one value to skip per-sample work.
struct Cutoffs {
    // An envelope of zero duration counts as constant and uses its end value, which covers one
    // made only of jumps. `constant` has to stay declared before `values`, whose initialiser reads
    // it.
    Cutoffs(const Envelope& e, std::size_t frames)
        : constant(e.duration() == 0.0), value(clampCutoff(e.endValue())), values(constant ? 0 : frames) {
        if (!constant) values = e.render(frames);
    }
    double at(std::size_t i) const { return constant ? value : clampCutoff(values[i]); }
    bool constant;
    double value;
    std::vector<float> values;
};

// The share of the remaining gap closed per sample, between 0 and 1: a cutoff at a tenth of the
// sample rate gives about 0.47.
double onePoleCoefficient(double hz) { return 1.0 - std::exp(-2.0 * std::numbers::pi * hz / kSampleRate); }

// `low` follows the input and `out` picks what is written. With a = 0.25 and a steady input of 1,
// `low` goes 0.25, 0.4375, so the high pass gives 0.75, 0.5625.
template <class Out>
void onePole(Signal& s, const Envelope& cutoffHz, Out out) {
    const Cutoffs cutoffs(cutoffHz, s.size());
    double a = onePoleCoefficient(cutoffs.value);
    double low = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!cutoffs.constant) a = onePoleCoefficient(cutoffs.at(i));
        low += a * (s[i] - low);
        s[i] = static_cast<float>(out(s[i], low));
    }
}

// `k` is the damping, the inverse of q. With `g` and `k` both positive the denominator stays above
// 1.
struct SvfCoefficients {
    SvfCoefficients(double hz, double k) {
        const double g = std::tan(std::numbers::pi * hz / kSampleRate);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double a1, a2, a3;
};

}  // namespace

Signal& onePoleLowPass(Signal& signal, const Envelope& cutoffHz) {
    onePole(signal, cutoffHz, [](double, double low) { return low; });
    return signal;
}

Signal& onePoleHighPass(Signal& signal, const Envelope& cutoffHz) {
    onePole(signal, cutoffHz, [](double in, double low) { return in - low; });
    return signal;
}

Sound& onePoleLowPass(Sound& sound, const Envelope& cutoffHz) {
    onePoleLowPass(sound.left(), cutoffHz);
    onePoleLowPass(sound.right(), cutoffHz);
    return sound;
}

Sound& onePoleHighPass(Sound& sound, const Envelope& cutoffHz) {
    onePoleHighPass(sound.left(), cutoffHz);
    onePoleHighPass(sound.right(), cutoffHz);
    return sound;
}

// Limiting q to 0.1..40 keeps `k` between 0.025 and 10, so it can neither divide by zero nor lose
// its damping.
Signal& filter(Signal& signal, FilterMode mode, const Envelope& cutoffHz, double q) {
    // Andrew Simper's trapezoidal state-variable filter.
    const double k = 1.0 / std::clamp(q, 0.1, 40.0);
    const Cutoffs cutoffs(cutoffHz, signal.size());
    SvfCoefficients c(cutoffs.value, k);
    double ic1 = 0.0, ic2 = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (!cutoffs.constant) c = SvfCoefficients(cutoffs.at(i), k);
        const double v0 = signal[i];
        const double v3 = v0 - ic2;
        const double v1 = c.a1 * ic1 + c.a2 * v3;
        const double v2 = ic2 + c.a2 * ic1 + c.a3 * v3;
        // Both memories are updated only after v1 and v2 are known, since each of those needs the
        // old `ic1` and `ic2`.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        // v2 is the low pass and k * v1 the band pass. The high pass is what they leave of the
        // input, so the three add up to v0.
        double y = v2;
        if (mode == FilterMode::HighPass) y = v0 - k * v1 - v2;
        else if (mode == FilterMode::BandPass) y = k * v1;
        signal[i] = static_cast<float>(y);
    }
    return signal;
}

Sound& filter(Sound& sound, FilterMode mode, const Envelope& cutoffHz, double q) {
    filter(sound.left(), mode, cutoffHz, q);
    filter(sound.right(), mode, cutoffHz, q);
    return sound;
}

}  // namespace content::kit::synth
