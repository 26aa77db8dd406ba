#pragma once
#include <cstddef>
#include <vector>

namespace content::kit::synth {

/// A value over time, from 0 s: a start value, then segments that each move to a target over a
/// duration; after the last segment the value holds. Used for loudness, pitch (Hz) and filter
/// cutoffs (Hz), so a plain number converts to a constant envelope.
class Envelope {
public:
    Envelope(double value = 0.0);  // implicit: a constant

    /// Moves to `target` over `seconds`. `curve` 0 is a straight line; negative values start
    /// fast and settle (the natural shape of a decay), positive values start slow.
    /// A negative or NaN duration, or a value that is not finite, throws std::invalid_argument.
    Envelope& to(double target, double seconds, double curve = 0.0);
    /// Keeps the current value for `seconds`.
    Envelope& hold(double seconds);
    /// Steps to `value` at once.
    Envelope& jump(double value);
    /// Moves to `target` at an even musical rate (every octave takes as long): a pitch glide.
    /// Both ends must be above 0.
    Envelope& glide(double target, double seconds);

    double at(double seconds) const;
    /// The time of the last segment's end.
    double duration() const { return duration_; }
    double endValue() const { return end_; }
    /// The value at each of `frames` samples from 0.
    std::vector<float> render(std::size_t frames) const;

private:
    struct Segment {
        double start;  // seconds
        double seconds;
        double from;
        double to;
        double curve;
    };
    static double along(const Segment& s, double x);

    double first_;
    double end_;
    double duration_ = 0.0;
    std::vector<Segment> segments_;
};

struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;  // level, 0..1
    double release = 0.1;
};

/// A note held for `gateSeconds`: up to 1 over the attack, down to the sustain level over the
/// decay, held until the gate closes, then to 0 over the release from wherever it had got to.
/// Segments are straight lines; the whole lasts gate + release.
Envelope adsr(const Adsr& shape, double gateSeconds);

/// A struck sound: up to 1 over `attack`, then down to 0 over `decay` along a fast-settling curve.
Envelope percussive(double attack, double decay, double curve = -4.0);

}  // namespace content::kit::synth
