/*
 * Holds the sample arithmetic behind mono Signal and stereo Sound. Sound passes each operation on
 * to its two signals and keeps them equally long. The editing methods change the samples in place
 * and return the object, so calls can be chained, and times in seconds become frames through
 * framesIn().
 */
#include "content/kit/synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace content::kit::synth {

std::size_t framesIn(double seconds) {
    // The negated comparison is also true for NaN, which must not reach the conversion to an
    // integer.
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

float Signal::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

Signal& Signal::gain(double factor) {
    const auto f = static_cast<float>(factor);
    for (float& s : samples_) s *= f;
    return *this;
}

Signal& Signal::shape(const Envelope& level) {
    const std::vector<float> values = level.render(size());
    for (std::size_t i = 0; i < size(); ++i) samples_[i] *= values[i];
    return *this;
}

Signal& Signal::add(const Signal& other, double atSeconds, double factor) {
    const std::size_t at = framesIn(atSeconds);
    // Grows but never cuts: adding 0.5 s at 0.8 s to a 1 s signal makes it 1.3 s long.
    if (at + other.size() > size()) resize(at + other.size());
    const auto f = static_cast<float>(factor);
    for (std::size_t i = 0; i < other.size(); ++i) samples_[at + i] += other.samples_[i] * f;
    return *this;
}

Signal& Signal::extend(double seconds) {
    resize(size() + framesIn(seconds));
    return *this;
}

Signal& Signal::fadeOut(double seconds) {
    const std::size_t n = std::min(size(), framesIn(seconds));
    const std::size_t from = size() - n;
    // The last factor is exactly 0: four frames are scaled by 0.75, 0.5, 0.25 and 0. With no
    // frames to fade the loop does not run, so there is no division by zero.
    for (std::size_t i = 0; i < n; ++i)
        samples_[from + i] *= static_cast<float>(n - i - 1) / static_cast<float>(n);
    return *this;
}

// Relies on left_ being declared before right_: the copy is made first, and only then is the
// parameter moved from.
Sound::Sound(Signal mono) : left_(mono), right_(std::move(mono)) {}

Sound::Sound(Signal left, Signal right) : left_(std::move(left)), right_(std::move(right)) {
    resize(std::max(left_.size(), right_.size()));
}

void Sound::resize(std::size_t frames) {
    left_.resize(frames);
    right_.resize(frames);
}

float Sound::peak() const { return std::max(left_.peak(), right_.peak()); }

Sound& Sound::gain(double factor) {
    left_.gain(factor);
    right_.gain(factor);
    return *this;
}

Sound& Sound::shape(const Envelope& level) {
    left_.shape(level);
    right_.shape(level);
    return *this;
}

Sound& Sound::add(const Sound& other, double atSeconds, double factor) {
    left_.add(other.left_, atSeconds, factor);
    right_.add(other.right_, atSeconds, factor);
    // left() and right() let callers resize one channel alone, so the lengths are matched again
    // after adding.
    resize(std::max(left_.size(), right_.size()));
    return *this;
}

Sound& Sound::fadeOut(double seconds) {
    left_.fadeOut(seconds);
    right_.fadeOut(seconds);
    return *this;
}

Sound& Sound::extend(double seconds) {
    resize(size() + framesIn(seconds));
    return *this;
}

}  // namespace content::kit::synth
