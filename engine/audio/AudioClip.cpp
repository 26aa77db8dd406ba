#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> interleaved)
    : name_(std::move(name)), frames_(interleaved.size() / kChannels), samples_(std::move(interleaved)), ready_(true) {
    if (samples_.size() % kChannels != 0)
        throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(samples_.size()) +
                                    " samples do not make whole stereo frames");
    settle(samples_);
}

AudioClip::AudioClip(std::string name, std::size_t frames, Renderer render)
    : name_(std::move(name)), frames_(frames), render_(std::move(render)), ready_(!render_) {
    if (!render_) samples_.assign(frames_ * kChannels, 0.0f);
}

void AudioClip::settle(std::vector<float>& samples) const {
    for (float& s : samples) {
        if (std::isnan(s)) s = 0.0f;
        else if (s > 1.0f) s = 1.0f;
        else if (s < -1.0f) s = -1.0f;
    }
}

std::span<const float> AudioClip::interleaved() const {
    if (!ready_.load(std::memory_order_acquire)) {
        std::call_once(renderOnce_, [this] {
            std::vector<float> rendered = render_();
            rendered.resize(frames_ * kChannels, 0.0f);
            settle(rendered);
            samples_ = std::move(rendered);
            ready_.store(true, std::memory_order_release);
        });
    }
    return samples_;
}

}  // namespace engine
