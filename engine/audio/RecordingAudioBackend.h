#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

/// Something a source did with a sound, as the recording backend saw it.
struct AudioEvent {
    /// PauseAll and ResumeAll are the whole mixer held and let go (no source or clip).
    enum class Kind { Play, OneShot, Stop, Pause, Resume, Volume, PauseAll, ResumeAll };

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
/// and records every play, one-shot, stop, pause, resume and volume change of an active voice,
/// and every time the whole mixer is held or let go.
/// A long headless run makes hundreds of sounds a second, so it keeps the newest kMaxKept events
/// in a ring (its slots and their strings reused, so recording costs no heap once it is full)
/// and, for the whole run, how many events of each kind every clip had.
class RecordingAudioBackend final : public SilentAudioBackend {
public:
    static constexpr std::size_t kMaxKept = 4096;

    explicit RecordingAudioBackend(Clock clock);

    std::string_view name() const override { return "recording"; }
    VoiceId start(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setSuspended(bool suspended) override;

    /// The kept events, oldest first.
    std::vector<AudioEvent> events() const;
    /// Events of `kind` for the clip named `clip` since the start or the last clear, kept or not.
    std::uint64_t count(AudioEvent::Kind kind, std::string_view clip) const;
    void clear();
    /// Events no longer kept, the record being bounded.
    std::uint64_t dropped() const { return dropped_; }

private:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(AudioEvent::Kind::ResumeAll) + 1;
    using KindCounts = std::array<std::uint64_t, kKinds>;

    void record(AudioEvent::Kind kind, const VoiceRequest& voice);
    /// A fresh event of the kind and clip (source and volume left clear), counted.
    AudioEvent& record(AudioEvent::Kind kind, std::string_view clip);
    /// A fresh slot at the end, or the oldest one once the ring is full.
    AudioEvent& nextSlot();

    std::vector<AudioEvent> ring_;  // grows to kMaxKept, then wraps
    std::size_t next_ = 0;          // the oldest slot, taken next, once the ring is full
    std::map<std::string, KindCounts, std::less<>> counts_;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
