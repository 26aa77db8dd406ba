#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(Settings settings)
    : settings_(settings),
      window_(std::max(1, settings.lookaheadFrames)),
      releaseStep_(1.0f - std::exp(-1.0f / (std::max(1e-3f, settings.releaseSeconds) *
                                            static_cast<float>(std::max(1, settings.sampleRate))))),
      delay_(2 * static_cast<std::size_t>(window_), 0.0f),
      minGain_(static_cast<std::size_t>(window_), 1.0f),
      minFrame_(static_cast<std::size_t>(window_), 0),
      boxRing_(static_cast<std::size_t>(window_), 1.0f),
      boxSum_(static_cast<double>(window_)) {}

float MasterLimiter::heldMinimum(float required) {
    const std::size_t size = minGain_.size();
    // Drop the oldest entry once it leaves the window, then every entry no smaller than the new
    // one (it can never be the minimum again).
    if (minCount_ > 0 && minFrame_[minHead_] + size <= frame_) {
        minHead_ = (minHead_ + 1) % size;
        --minCount_;
    }
    while (minCount_ > 0 && minGain_[(minHead_ + minCount_ - 1) % size] >= required) --minCount_;
    const std::size_t tail = (minHead_ + minCount_) % size;
    minGain_[tail] = required;
    minFrame_[tail] = frame_;
    ++minCount_;
    return minGain_[minHead_];
}

float MasterLimiter::averaged(float gain) {
    boxSum_ += gain - boxRing_[boxAt_];
    boxRing_[boxAt_] = gain;
    boxAt_ = (boxAt_ + 1) % boxRing_.size();
    return static_cast<float>(boxSum_ / static_cast<double>(boxRing_.size()));
}

void MasterLimiter::process(float* interleaved, std::size_t frames) {
    const float ceiling = settings_.ceiling;
    for (std::size_t i = 0; i < frames; ++i, ++frame_) {
        float left = interleaved[2 * i] * settings_.inputGain;
        float right = interleaved[2 * i + 1] * settings_.inputGain;
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float required = peak > ceiling ? ceiling / peak : 1.0f;

        const float held = heldMinimum(required);
        // Falls at once to what the window needs (the average below smooths the fall); rises
        // slowly, and never above what the window allows.
        envelope_ = held < envelope_ ? held : std::min(held, envelope_ + (held - envelope_) * releaseStep_);
        smoothed_ = averaged(envelope_);

        // The frame leaving the delay line (written window - 1 frames ago) is the one every
        // gain in the average was held for.
        const auto size = static_cast<std::size_t>(window_);
        delay_[2 * delayAt_] = left;
        delay_[2 * delayAt_ + 1] = right;
        delayAt_ = (delayAt_ + 1) % size;
        const float outLeft = delay_[2 * delayAt_] * smoothed_;
        const float outRight = delay_[2 * delayAt_ + 1] * smoothed_;
        // Rounding in the running average could leave a hair over the ceiling.
        interleaved[2 * i] = std::clamp(outLeft, -ceiling, ceiling);
        interleaved[2 * i + 1] = std::clamp(outRight, -ceiling, ceiling);
    }
}

}  // namespace engine
