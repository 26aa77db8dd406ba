#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlayingSound.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

/// Plays a clip on its object and mixes one-shots over it. Every sound of the source follows
/// its volume and mute, and ends when the source is stopped, disabled, deactivated or destroyed.
/// Only an active and enabled source plays; calls on any other are logged and ignored.
class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// Takes effect at the next play().
    bool loop = false;
    /// Plays the clip each time the source becomes active and enabled.
    bool playOnAwake = false;

    const AudioClipPtr& clip() const { return clip_; }
    /// A different clip stops the current one (one-shots play on).
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    /// 0..1, clamped (NaN counts as 0).
    void setVolume(float volume);
    bool mute() const { return mute_; }
    /// Muted sounds play on at zero volume.
    void setMute(bool mute);

    /// Starts the clip from its beginning (restarting it if it plays); one-shots play on.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// Pauses every sound of the source; unPause resumes them where they were.
    void pause();
    void unPause();
    /// The clip (not a one-shot) is playing and not paused.
    bool isPlaying() const;

    /// Plays `clip` once over whatever the source plays, at `volumeScale` (>= 0) times the
    /// source's volume. One-shots overlap freely.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// The source's sounds that play or are paused now: its clip first, then the one-shots.
    std::vector<PlayingSound> nowPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float scale = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
    };

    bool ready(const char* method) const;
    void start(const AudioClipPtr& clip, float scale, bool loops, bool oneShot);
    float gainOf(const Voice& voice) const;
    void stopVoices(bool oneShotsToo);
    /// Re-applies the final gain of every voice, after a volume, mute or master change.
    void refreshVolumes();
    /// Forgets voices that have ended.
    void prune();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    std::vector<Voice> voices_;
    AudioSystem* system_ = nullptr;  // set while active and enabled
};

}  // namespace engine
