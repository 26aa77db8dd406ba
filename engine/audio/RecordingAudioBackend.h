#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

/// Something a source did with a sound, as the recording backend saw it.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Pause, Resume, Volume };

    double time = 0.0;  // game time (Time::time()) of the call
    Kind kind = Kind::Play;
    std::uint64_t sourceId = 0;  // the AudioSource's instance id
    std::string sourceName;      // its object's name
    std::string clipName;
    float volume = 0.0f;  // the voice's final gain after the call
    bool loop = false;
};

std::string_view toString(AudioEvent::Kind kind);

/// The silent backend of headless runs and tests: plays nothing, keeps clip timing in game time,
/// and records every play, one-shot, stop, pause, resume and volume change of an active voice.
/// A long headless run makes hundreds of sounds a second, so only the newest events are kept:
/// once kMaxKept are held, the oldest half is dropped.
class RecordingAudioBackend final : public SilentAudioBackend {
public:
    static constexpr std::size_t kMaxKept = 1u << 16;

    using SilentAudioBackend::SilentAudioBackend;

    std::string_view name() const override { return "recording"; }
    VoiceId start(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    /// Events dropped so far to keep the record bounded.
    std::uint64_t dropped() const { return dropped_; }

private:
    void record(AudioEvent::Kind kind, const VoiceRequest& voice);

    std::vector<AudioEvent> events_;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
