#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing but keeps time like a mixer would: a voice that does not loop ends once it has
/// been unpaused for its clip's length of game time, and an empty clip does not play at all.
/// Used when there is no sound device.
class SilentAudioBackend : public AudioBackend {
public:
    /// `clock` gives the current game time in seconds.
    using Clock = std::function<double()>;
    explicit SilentAudioBackend(Clock clock);

    std::string_view name() const override { return "silent"; }
    VoiceId start(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    bool active(VoiceId voice) const override;
    void update() override;
    void setSuspended(bool suspended) override;
    bool suspended() const override { return suspended_; }

protected:
    struct Voice {
        VoiceId id = 0;
        VoiceRequest request;
        double startedAt = 0.0;
        double pausedAt = 0.0;
        double pausedFor = 0.0;  // seconds spent paused before the current pause
        bool paused = false;     // by the game
        bool suspended = false;  // by the whole mixer being held
        bool halted() const { return paused || suspended; }
    };
    /// The voice while it is active; null otherwise.
    const Voice* activeVoice(VoiceId voice) const;
    double now() const { return clock_(); }

private:
    double playedSeconds(const Voice& v) const;
    /// Keeps the voice's clock right after its halted() state may have changed.
    void haltedChanged(Voice& v, bool wasHalted);
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    Clock clock_;
    // A flat list, its room kept: a gun firing every step starts and ends voices without the
    // heap. There are rarely more than a few dozen, so a scan finds one.
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool suspended_ = false;
};

}  // namespace engine
