#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// An immutable piece of sound: interleaved stereo float samples at 44100 Hz, each in [-1, 1].
/// Clips are shared between sources and looked up by resource path through
/// Resources<AudioClip>::load(path), which gives null for a path with nothing behind it.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    /// `interleaved` holds left, right, left, right...; an odd count is an error
    /// (std::invalid_argument). Samples outside [-1, 1] are clamped and NaNs become silence, so
    /// every backend can convert them safely.
    AudioClip(std::string name, std::vector<float> interleaved);

    const std::string& name() const { return name_; }
    std::size_t frames() const { return samples_.size() / kChannels; }
    /// Seconds of sound.
    double length() const { return static_cast<double>(frames()) / kSampleRate; }
    /// Sample `channel` (0 left, 1 right) of `frame`; both must be in range.
    float sample(std::size_t frame, int channel) const {
        return samples_[frame * kChannels + static_cast<std::size_t>(channel)];
    }
    std::span<const float> interleaved() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
