#pragma once
#include <cstddef>
#include <vector>

namespace engine {

/// The last stage of the mix: a fixed make-down gain, then a look-ahead peak limiter, so however
/// many sounds pile up the output never leaves [-ceiling, ceiling] and never clips. The gain
/// falls smoothly ahead of each peak (a held minimum, averaged over the look-ahead) and
/// recovers slowly after it, so limiting is heard as a brief dip rather than distortion.
/// Works on interleaved stereo in place; the output lags the input by lookaheadFrames() - 1
/// frames.
class MasterLimiter {
public:
    struct Settings {
        float inputGain = 1.0f;       // applied before limiting
        float ceiling = 0.891f;       // -1 dBFS
        int lookaheadFrames = 220;    // 5 ms at 44100 Hz
        float releaseSeconds = 0.15f; // time for the gain to recover most of the way
        int sampleRate = 44100;
    };

    explicit MasterLimiter(Settings settings);

    void process(float* interleaved, std::size_t frames);
    /// The gain applied to the frame that came out last (1 when nothing is being limited).
    float currentGain() const { return smoothed_; }
    int lookaheadFrames() const { return window_; }

private:
    float heldMinimum(float required);
    float averaged(float gain);

    Settings settings_;
    int window_;
    float releaseStep_;
    // Delay line of input frames, stereo.
    std::vector<float> delay_;
    std::size_t delayAt_ = 0;
    // Sliding minimum of the required gain: a monotonic queue over a ring of (frame, gain).
    std::vector<float> minGain_;
    std::vector<std::size_t> minFrame_;
    std::size_t minHead_ = 0, minCount_ = 0;
    std::size_t frame_ = 0;
    float envelope_ = 1.0f;
    // Box average of the envelope over the look-ahead.
    std::vector<float> boxRing_;
    std::size_t boxAt_ = 0;
    double boxSum_;
    float smoothed_ = 1.0f;
};

}  // namespace engine
