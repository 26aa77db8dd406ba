#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlayingSound.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

/// The engine's one mixer. Sources play through it; it owns the backend and, once a frame,
/// forgets the sounds that have ended.
class AudioSystem final : public EngineService {
public:
    /// Opens the backend of the engine's StartupConfig::audio. A sound device that cannot be opened is logged as an error and
    /// the engine plays silently instead.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *backend_; }
    std::string_view backendName() const { return backend_->name(); }
    /// The recording backend, or null when another one plays.
    RecordingAudioBackend* recorder() const;
    /// The recorded events kept, oldest first; empty unless the recording backend plays.
    std::vector<AudioEvent> recorded() const;

    /// Scales every source (0..1, clamped); playing sounds follow at once.
    float masterVolume() const { return master_; }
    void setMasterVolume(float volume);

    /// Holds every sound where it is while something else has the screen, or lets them go on.
    void setSuspended(bool suspended) { backend_->setSuspended(suspended); }
    bool suspended() const { return backend_->suspended(); }

    /// Every sound of every source that is playing or paused now.
    std::vector<PlayingSound> nowPlaying() const;

    // Used by AudioSource while it is active and enabled.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);

private:
    void update();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    float master_ = 1.0f;
};

}  // namespace engine
