/*
 * Builds value curves as a chain of segments and evaluates them either at one time or for a whole
 * run of frames. Each appended segment starts at the time and value where the last one ended, so
 * the chain has no gaps and stays in time order, which both ways of reading rely on. The note
 * shapes at the end are built from the same chained calls.
 */
#include "content/kit/synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/kit/synth/Signal.h"

namespace content::kit::synth {
namespace {

void requireFinite(double value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(std::string("envelope: ") + what + " is not a finite number");
}

}  // namespace

Envelope::Envelope(double value) : first_(value), end_(value) { requireFinite(value, "start value"); }

Envelope& Envelope::to(double target, double seconds, double curve) {
    requireFinite(target, "target");
    requireFinite(curve, "curve");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0.0) || !std::isfinite(seconds))
        throw std::invalid_argument("envelope: a segment cannot last " + std::to_string(seconds) + " s");
    // The segment must be stored before `duration_` and `end_` move on, as it takes its start from
    // them.
    segments_.push_back({duration_, seconds, end_, target, curve});
    duration_ += seconds;
    end_ = target;
    return *this;
}

Envelope& Envelope::hold(double seconds) { return to(end_, seconds); }

Envelope& Envelope::jump(double value) { return to(value, 0.0); }

// From 220 to 880 over 2 s the curvature is ln 4, and after 1 s the value is 220 + 660 * (2 - 1) /
// (4 - 1) = 440, one octave up at half time.
Envelope& Envelope::glide(double target, double seconds) {
    if (!(end_ > 0.0) || !(target > 0.0))
        throw std::invalid_argument("envelope: a glide runs between values above 0, not " + std::to_string(end_) +
                                    " and " + std::to_string(target));
    // from * (to/from)^x is the curved segment with curvature ln(to/from).
    return to(target, seconds, std::log(target / end_));
}

double Envelope::along(const Segment& s, double x) {
    // The curved formula would be 0/0 at curvature 0.
    if (s.curve == 0.0) return s.from + (s.to - s.from) * x;
    return s.from + (s.to - s.from) * std::expm1(s.curve * x) / std::expm1(s.curve);
}

double Envelope::at(double seconds) const {
    if (segments_.empty() || seconds <= 0.0) return seconds >= duration_ ? end_ : first_;
    for (const Segment& s : segments_) {
        // The strict comparison gives a boundary to the later segment and passes over zero-length
        // ones, so `along` is not reached with a division by zero.
        if (seconds < s.start + s.seconds) return along(s, (seconds - s.start) / s.seconds);
    }
    return end_;
}

std::vector<float> Envelope::render(std::size_t frames) const {
    // Frames past the last segment keep this fill value.
    std::vector<float> out(frames, static_cast<float>(end_));
    std::size_t i = 0;
    for (const Segment& s : segments_) {
        // The frames that fall before the segment's end; a zero-length segment has none.
        const auto end = static_cast<std::size_t>(std::ceil((s.start + s.seconds) * kSampleRate));
        const std::size_t stop = std::min(frames, end);
        // `i` runs on across segments. One that ends before the next frame is skipped here, which
        // also keeps zero lengths out of the divisions below.
        if (i >= stop) continue;
        const double x0 = std::clamp((secondsOf(i) - s.start) / s.seconds, 0.0, 1.0);
        const double dx = 1.0 / (s.seconds * kSampleRate);
        if (s.curve == 0.0) {
            const std::size_t first = i;
            // The position is computed from the frame index, so rounding does not build up, and
            // the cap stops it from passing the target.
            for (; i < stop; ++i) out[i] = static_cast<float>(along(s, std::min(x0 + dx * static_cast<double>(i - first), 1.0)));
        } else {
            // e^(curve x) stepped by multiplication: one exp per segment rather than per frame.
            double grow = std::exp(s.curve * x0);
            const double step = std::exp(s.curve * dx);
            const double scale = (s.to - s.from) / std::expm1(s.curve);
            for (; i < stop; ++i, grow *= step) out[i] = static_cast<float>(s.from + scale * (grow - 1.0));
        }
    }
    return out;
}

Envelope adsr(const Adsr& shape, double gateSeconds) {
    const double gate = std::max(0.0, gateSeconds);
    Envelope e(0.0);
    if (gate < shape.attack) {
        e.to(gate / shape.attack, gate);
    } else if (gate < shape.attack + shape.decay) {
        e.to(1.0, shape.attack);
        // The level the decay has reached when the gate closes: with attack 0.1, decay 0.2,
        // sustain 0.6 and gate 0.2 it is 1 - 0.4 * 0.1 / 0.2 = 0.8. The release then starts from
        // there.
        e.to(1.0 + (shape.sustain - 1.0) * (gate - shape.attack) / shape.decay, gate - shape.attack);
    } else {
        e.to(1.0, shape.attack).to(shape.sustain, shape.decay).hold(gate - shape.attack - shape.decay);
    }
    return e.to(0.0, shape.release);
}

// With the default curve of -4, the level halfway through the decay is already down to about 0.12.
Envelope percussive(double attack, double decay, double curve) {
    return Envelope(0.0).to(1.0, attack).to(0.0, decay, curve);
}

}  // namespace content::kit::synth
