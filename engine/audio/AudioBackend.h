#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

/// One playing sound on the mixer; 0 names no voice.
using VoiceId = std::uint64_t;

/// A gain or volume clamped to [0, 1]; NaN becomes 0.
inline float clampGain(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

/// What a source asks the mixer to play. `volume` is the final gain in [0, 1].
struct VoiceRequest {
    AudioClipPtr clip;  // never null
    float volume = 1.0f;
    bool loop = false;
    bool oneShot = false;
    std::uint64_t sourceId = 0;
    std::string sourceName;
};

/// The mixer behind AudioSystem: plays, stops and adjusts voices. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    /// Starts a voice at the clip's first sample; 0 when it cannot be played.
    virtual VoiceId start(const VoiceRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    /// True until the voice is stopped or, when it does not loop, has played to its end
    /// (a paused voice stays active).
    virtual bool active(VoiceId voice) const = 0;
    /// Once a frame: forgets voices that have ended.
    virtual void update() = 0;
    /// Holds every voice where it is, as when another app takes the screen, or lets them go on.
    /// A voice the game paused stays paused; a voice started meanwhile starts held.
    virtual void setSuspended(bool suspended) = 0;
    virtual bool suspended() const = 0;
};

}  // namespace engine
