#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MasterLimiter.h"

struct Mix_Chunk;

namespace engine {

/// The sound device through SDL_mixer: every voice on a mixer channel of its own (the channel
/// count grows when all are busy), looping voices with loops = -1, the channel volume following
/// the voice's. The device mixes in float and a master limiter keeps the sum under -1 dBFS.
/// Clips play straight from their samples; on a device of another format each is converted once
/// and cached while the clip lives.
class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 512;

    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    /// Opens the device at 44100 Hz stereo; false with `error` set when it cannot.
    bool open(std::string& error);
    bool isOpen() const { return open_; }
    int channelCount() const { return static_cast<int>(channelOwners_.size()); }

    std::string_view name() const override { return "SDL_mixer"; }
    VoiceId start(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    bool active(VoiceId voice) const override;
    void update() override;
    void setSuspended(bool suspended) override;
    bool suspended() const override { return suspended_; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    /// The device-format copy of a clip. The chunk points into `pcm`, so it is declared after it
    /// and therefore freed first.
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::uint8_t> pcm;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    struct Voice {
        VoiceId id = 0;
        int channel = -1;
        AudioClipPtr clip;  // keeps the clip, and so its cached chunk, alive while it plays
        bool paused = false;  // by the game; a suspended mixer holds every channel besides
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    static void limitMix(void* limiter, std::uint8_t* stream, int bytes);
    bool playsClipsDirectly() const;
    Mix_Chunk* chunkFor(const AudioClipPtr& clip);
    bool convert(const AudioClip& clip, std::vector<std::uint8_t>& out) const;
    int freeChannel();
    void release(VoiceId voice);
    void close();

    bool open_ = false;
    int deviceFrequency_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<Voice> voices_;  // flat, its room kept: starting a sound costs no heap
    std::vector<VoiceId> channelOwners_;  // per mixer channel: the voice on it, or 0
    VoiceId nextId_ = 1;
    bool warnedFull_ = false;
    bool suspended_ = false;
    std::unique_ptr<MasterLimiter> limiter_;  // read by the audio thread while the device is open
};

}  // namespace engine
