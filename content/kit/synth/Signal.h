#pragma once
#include <cstddef>
#include <vector>

#include "content/kit/synth/Envelope.h"
#include "engine/audio/AudioClip.h"

namespace content::kit::synth {

inline constexpr int kSampleRate = engine::AudioClip::kSampleRate;

/// Whole frames in `seconds`, rounded to the nearest (0 for negative or NaN).
std::size_t framesIn(double seconds);
inline double secondsOf(std::size_t frames) { return static_cast<double>(frames) / kSampleRate; }

/// Mono samples at kSampleRate: what oscillators, envelopes, filters and effects work on.
class Signal {
public:
    Signal() = default;
    explicit Signal(std::size_t frames) : samples_(frames, 0.0f) {}
    static Signal silence(double seconds) { return Signal(framesIn(seconds)); }

    std::size_t size() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    double seconds() const { return secondsOf(size()); }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    float* data() { return samples_.data(); }
    const float* data() const { return samples_.data(); }
    /// Cuts, or pads with silence.
    void resize(std::size_t frames) { samples_.resize(frames, 0.0f); }

    /// The largest absolute sample.
    float peak() const;
    Signal& gain(double factor);
    /// Multiplies each sample by the envelope's value at its time: loudness over time.
    Signal& shape(const Envelope& level);
    /// Adds `other` times `factor`, starting `atSeconds` in; grows to fit.
    Signal& add(const Signal& other, double atSeconds = 0.0, double factor = 1.0);
    /// Appends silence, room for a tail (echoes, reverb) to ring out.
    Signal& extend(double seconds);
    /// Ramps the last `seconds` down to silence, so a cut-off tail ends without a click.
    Signal& fadeOut(double seconds);

private:
    std::vector<float> samples_;
};

/// Stereo: a left and a right signal of the same length. What a clip is made from.
class Sound {
public:
    Sound() = default;
    /// A mono signal plays centred, at full level in both channels.
    Sound(Signal mono);  // implicit: a mono render is a sound
    /// The shorter channel is padded with silence.
    Sound(Signal left, Signal right);
    static Sound silence(double seconds) { return Sound(Signal::silence(seconds)); }

    std::size_t size() const { return left_.size(); }
    double seconds() const { return secondsOf(size()); }
    Signal& left() { return left_; }
    Signal& right() { return right_; }
    const Signal& left() const { return left_; }
    const Signal& right() const { return right_; }
    /// 0 is left, 1 right.
    Signal& channel(int index) { return index == 0 ? left_ : right_; }
    const Signal& channel(int index) const { return index == 0 ? left_ : right_; }
    void resize(std::size_t frames);

    float peak() const;
    Sound& gain(double factor);
    Sound& shape(const Envelope& level);
    Sound& add(const Sound& other, double atSeconds = 0.0, double factor = 1.0);
    Sound& extend(double seconds);
    Sound& fadeOut(double seconds);

private:
    Signal left_;
    Signal right_;
};

}  // namespace content::kit::synth
