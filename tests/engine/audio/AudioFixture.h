/*
 * Shared helpers for the audio tests: a generated tone to play, a capture of log lines, and a
 * fixture that creates sources in the test world and lists what its audio service is playing.
 */
#pragma once
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/engine/EngineTest.h"

namespace audio_test {

/// A quiet 440 Hz tone of `seconds`.
inline engine::AudioClipPtr tone(const std::string& name, double seconds) {
    // Rounds instead of truncating, so a product that lands just under a whole number does not
    // lose a frame.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * engine::AudioClip::kSampleRate));
    std::vector<float> samples(frames * engine::AudioClip::kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) /
                                                            engine::AudioClip::kSampleRate));
        // Samples are interleaved, left then right, and both channels carry the same value.
        samples[2 * i] = samples[2 * i + 1] = s;
    }
    return std::make_shared<engine::AudioClip>(name, std::move(samples));
}

/// Log lines of one level while it lives.
class LogCapture {
public:
    // The log has one sink, and the destructor clears it without restoring an earlier one, so two
    // captures must not overlap.
    explicit LogCapture(engine::LogLevel level) : level_(level) { engine::Log::setSink(&capture, this); }
    ~LogCapture() { engine::Log::setSink(nullptr, nullptr); }
    // The sink holds this object's address, so a copy would clear the sink while the original
    // still relies on it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;

private:
    static void capture(engine::LogLevel level, std::string_view line, void* user) {
        auto* self = static_cast<LogCapture*>(user);
        if (level == self->level_) self->lines.emplace_back(line);
    }
    engine::LogLevel level_;
};

class AudioTest : public testing_support::EngineTest {
protected:
    engine::AudioSystem& audio() { return world->service<engine::AudioSystem>(); }

    engine::AudioSource& makeSource(const std::string& name, engine::AudioClipPtr clip = nullptr, bool loop = false) {
        auto& source = engine::GameObject::create(name).addComponent<engine::AudioSource>();
        source.setClip(std::move(clip));
        source.loop = loop;
        return source;
    }

    /// The clip names playing (or paused) now, clip first, then one-shots.
    std::vector<std::string> playingClips() {
        std::vector<std::string> names;
        for (const auto& s : audio().nowPlaying()) names.push_back(s.clipName);
        return names;
    }
};

}  // namespace audio_test
