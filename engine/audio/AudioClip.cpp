/*
 * Stores a clip's samples as floats or 16-bit integers, either given up front or rendered on the
 * first read. Both readers check the clip's format, then go through render(), which fills the
 * matching vector once and marks the clip ready.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// frames_ is declared before samples_, so the size is read before the vector is moved away.
AudioClip::AudioClip(std::string name, std::vector<float> interleaved)
    : name_(std::move(name)), frames_(interleaved.size() / kChannels), samples_(std::move(interleaved)), ready_(true) {
    if (samples_.size() % kChannels != 0)
        throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(samples_.size()) +
                                    " samples do not make whole stereo frames");
    settle(samples_);
}

// Without a renderer the clip is silence and ready at once. The test reads the member render_,
// since the parameter has already been moved from.
AudioClip::AudioClip(std::string name, std::size_t frames, Renderer render)
    : name_(std::move(name)), frames_(frames), render_(std::move(render)), ready_(!render_) {
    if (!render_) samples_.assign(frames_ * kChannels, 0.0f);
}

AudioClip::AudioClip(std::string name, std::size_t frames, Pcm16Renderer render)
    : name_(std::move(name)), frames_(frames), render16_(std::move(render)), ready_(false) {
    // An empty renderer cannot mean silence here: sixteenBit() tests render16_, so the clip would
    // pass for a float one.
    if (!render16_) throw std::invalid_argument("audio clip '" + name_ + "': no way to render its samples");
}

std::vector<std::int16_t> AudioClip::toPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        // NaN needs its own test, because fmin(1, NaN) gives 1 and would come out at full scale.
        // For ordinary values, 0.5 becomes 16383.5 and rounds to 16384, and -1 becomes -32767.
        const float clamped = std::isnan(s) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, s));
        out[i] = static_cast<std::int16_t>(std::lround(clamped * kPcm16Scale));
    }
    return out;
}

void AudioClip::settle(std::vector<float>& samples) const {
    for (float& s : samples) {
        if (std::isnan(s)) s = 0.0f;
        else if (s > 1.0f) s = 1.0f;
        else if (s < -1.0f) s = -1.0f;
    }
}

void AudioClip::render() const {
    if (ready_.load(std::memory_order_acquire)) return;
    // If the renderer throws, call_once stays unspent and the members are untouched, so a later
    // read can try again.
    std::call_once(renderOnce_, [this] {
        if (render16_) {
            std::vector<std::int16_t> rendered = render16_();
            rendered.resize(frames_ * kChannels, 0);
            samples16_ = std::move(rendered);
        } else {
            std::vector<float> rendered = render_();
            rendered.resize(frames_ * kChannels, 0.0f);
            settle(rendered);
            samples_ = std::move(rendered);
        }
        // Stored last: the release pairs with the acquire loads, so a thread that sees true also
        // sees the finished samples.
        ready_.store(true, std::memory_order_release);
    });
}

std::span<const float> AudioClip::interleaved() const {
    if (sixteenBit()) throw std::logic_error("audio clip '" + name_ + "' keeps 16-bit samples");
    render();
    return samples_;
}

std::span<const std::int16_t> AudioClip::pcm16() const {
    if (!sixteenBit()) throw std::logic_error("audio clip '" + name_ + "' keeps float samples");
    render();
    return samples16_;
}

}  // namespace engine
