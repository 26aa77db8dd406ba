#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// An immutable piece of sound: interleaved stereo float samples at 44100 Hz, each in [-1, 1].
/// Clips are shared between sources and looked up by resource path through
/// Resources<AudioClip>::load(path), which gives null for a path with nothing behind it.
///
/// A clip may be made of its length and a way to render it: the samples are then rendered the
/// first time anything reads them (once, whichever thread asks first), so a run that only keeps
/// time with a clip, as the silent backends do, never pays for them.
///
/// A long clip (a music loop) may keep its samples as 16-bit integers instead, half the memory;
/// the mixer converts them as it plays. Such a clip has pcm16() and no interleaved().
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    /// Full scale of a 16-bit sample: float s is kept as round(s * kPcm16Scale).
    static constexpr float kPcm16Scale = 32767.0f;
    using Renderer = std::function<std::vector<float>()>;
    using Pcm16Renderer = std::function<std::vector<std::int16_t>()>;

    /// `interleaved` holds left, right, left, right...; an odd count is an error
    /// (std::invalid_argument). Samples outside [-1, 1] are clamped and NaNs become silence, so
    /// every backend can convert them safely.
    AudioClip(std::string name, std::vector<float> interleaved);
    /// A clip of `frames` frames rendered on first read; a render of another length is cut or
    /// padded with silence to fit. An exception from `render` reaches the reader and the next
    /// read renders again.
    AudioClip(std::string name, std::size_t frames, Renderer render);
    /// The same, kept as 16-bit samples (see toPcm16()).
    AudioClip(std::string name, std::size_t frames, Pcm16Renderer render);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    std::size_t frames() const { return frames_; }
    /// Seconds of sound.
    double length() const { return static_cast<double>(frames()) / kSampleRate; }
    /// Sample `channel` (0 left, 1 right) of `frame`; both must be in range.
    float sample(std::size_t frame, int channel) const {
        const std::size_t at = frame * kChannels + static_cast<std::size_t>(channel);
        return sixteenBit() ? static_cast<float>(pcm16()[at]) / kPcm16Scale : interleaved()[at];
    }
    /// True for a clip that keeps 16-bit samples.
    bool sixteenBit() const { return static_cast<bool>(render16_); }
    /// The float samples; std::logic_error for a 16-bit clip.
    std::span<const float> interleaved() const;
    /// The 16-bit samples; std::logic_error for a float clip.
    std::span<const std::int16_t> pcm16() const;
    /// Renders the samples now if they are not there yet.
    void render() const;
    /// True once the samples exist (at once for a clip made from samples).
    bool rendered() const { return ready_.load(std::memory_order_acquire); }

    /// Float samples as 16-bit ones, clamped to [-1, 1] (NaN as silence) and rounded.
    static std::vector<std::int16_t> toPcm16(std::span<const float> samples);

private:
    void settle(std::vector<float>& samples) const;

    std::string name_;
    std::size_t frames_;
    Renderer render_;
    Pcm16Renderer render16_;
    mutable std::vector<float> samples_;
    mutable std::vector<std::int16_t> samples16_;
    mutable std::once_flag renderOnce_;
    mutable std::atomic<bool> ready_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
