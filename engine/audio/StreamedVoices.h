#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The voices of 16-bit clips, mixed by the game itself into the device's float stream (SDL_mixer
/// only plays chunks in the device's own format, which would mean a float copy of every music
/// loop). A voice's gain is quantised as the mixer's channel volume is, so a 16-bit clip sounds
/// as its float original would, within the 16-bit rounding. mixInto() runs on the audio thread;
/// everything else on the main thread, under one short lock.
class StreamedVoices {
public:
    StreamedVoices() { voices_.reserve(4); }

    void start(VoiceId id, AudioClipPtr clip, float volume, bool loop);
    void stop(VoiceId id);
    void setVolume(VoiceId id, float volume);
    void setPaused(VoiceId id, bool paused);
    /// Holds every voice where it is (the whole mixer suspended), a voice started meanwhile too.
    void setSuspended(bool suspended);
    bool has(VoiceId id) const;
    /// True while the voice is playing or paused.
    bool active(VoiceId id) const;
    /// Forgets the voices that have played to their end.
    void dropFinished();
    void clear();

    /// Adds `frames` stereo frames of every playing voice to `stream` (interleaved float).
    void mixInto(float* stream, std::size_t frames);

    /// The gain the mixer applies for a voice volume: SDL_mixer's 0..128 step.
    static float quantisedGain(float volume);

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;  // 16-bit, rendered
        std::size_t frame = 0;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    static void mixVoice(Voice& voice, float* stream, std::size_t frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    bool suspended_ = false;
};

}  // namespace engine
