#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChunkFrames = 1024;  // ~23 ms of latency at 44100 Hz

// The clips are mastered to full scale one by one; the sum of a busy moment (music, gun, hits,
// coins) is far louder. This make-down gain sets the usual mix near -16 LUFS and the limiter
// catches what still piles up over -1 dBFS.
constexpr float kMasterGain = 0.4f;
constexpr float kCeiling = 0.891f;  // -1 dBFS

int toMixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlMixerBackend::~SdlMixerBackend() { close(); }

bool SdlMixerBackend::open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts to the hardware's format itself, so clips keep
    // exactly 44100 Hz stereo and loops stay sample-exact. Mixing in float keeps the sum of
    // many voices unclipped until the master limiter has brought it under the ceiling.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, AudioClip::kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&deviceFrequency_, &deviceFormat_, &deviceChannels_);
    channelOwners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    if (deviceFormat_ == AUDIO_F32SYS) {
        limiter_ = std::make_unique<MasterLimiter>(MasterLimiter::Settings{
            .inputGain = kMasterGain, .ceiling = kCeiling, .sampleRate = deviceFrequency_});
        Mix_SetPostMix(&SdlMixerBackend::limitMix, limiter_.get());
    }
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);  // no channel reads a chunk's buffer past this point
    Mix_SetPostMix(nullptr, nullptr);
    voices_.clear();
    chunks_.clear();
    channelOwners_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    limiter_.reset();
    open_ = false;
}

void SdlMixerBackend::limitMix(void* limiter, std::uint8_t* stream, int bytes) {
    // Runs on the audio thread, after every channel has been mixed into the stream.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * AudioClip::kChannels);
    static_cast<MasterLimiter*>(limiter)->process(reinterpret_cast<float*>(stream), frames);
}

bool SdlMixerBackend::playsClipsDirectly() const {
    return deviceFormat_ == AUDIO_F32SYS && deviceChannels_ == AudioClip::kChannels &&
           deviceFrequency_ == AudioClip::kSampleRate;
}

bool SdlMixerBackend::convert(const AudioClip& clip, std::vector<std::uint8_t>& out) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, AudioClip::kChannels, AudioClip::kSampleRate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0) {
        Log::error("[SdlMixerBackend] --> convert(): cannot convert clip '" + clip.name() + "': " + SDL_GetError());
        return false;
    }
    const std::size_t bytes = clip.interleaved().size_bytes();
    const auto multiple = static_cast<std::size_t>(cvt.len_mult);
    if (bytes * multiple > static_cast<std::size_t>(INT_MAX)) {
        Log::error("[SdlMixerBackend] --> convert(): clip '" + clip.name() + "' is too long to play");
        return false;
    }
    out.resize(bytes * multiple);
    std::memcpy(out.data(), clip.interleaved().data(), bytes);
    cvt.buf = out.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        Log::error("[SdlMixerBackend] --> convert(): cannot convert clip '" + clip.name() + "': " + SDL_GetError());
        return false;
    }
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
    out.shrink_to_fit();  // converting to 16 bits halves a music loop; keep only what plays
    return true;
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        if (!it->second.clip.expired()) return it->second.chunk.get();
        chunks_.erase(it);  // a dead clip that happened to live at the same address
    }
    CachedChunk entry;
    entry.clip = clip;
    // QuickLoad_RAW does not copy: the chunk plays straight from the clip's own samples when the
    // device takes them as they are (the playing voice keeps the clip alive), else from `pcm`.
    // The mixer only reads a chunk's buffer.
    const std::span<const float> samples = clip->interleaved();
    auto* data = reinterpret_cast<std::uint8_t*>(const_cast<float*>(samples.data()));
    std::size_t bytes = samples.size_bytes();
    if (!playsClipsDirectly()) {
        if (!convert(*clip, entry.pcm)) return nullptr;
        data = entry.pcm.data();
        bytes = entry.pcm.size();
    }
    if (bytes > UINT32_MAX) {
        Log::error("[SdlMixerBackend] --> chunkFor(): clip '" + clip->name() + "' is too long to play");
        return nullptr;
    }
    entry.chunk.reset(Mix_QuickLoad_RAW(data, static_cast<Uint32>(bytes)));
    if (!entry.chunk) {
        Log::error("[SdlMixerBackend] --> chunkFor(): cannot load clip '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = entry.chunk.get();
    chunks_.emplace(clip.get(), std::move(entry));
    return chunk;
}

int SdlMixerBackend::freeChannel() {
    auto firstFree = [this]() -> int {
        for (std::size_t c = 0; c < channelOwners_.size(); ++c)
            if (channelOwners_[c] == 0) return static_cast<int>(c);
        return -1;
    };
    if (int c = firstFree(); c >= 0) return c;
    update();
    if (int c = firstFree(); c >= 0) return c;
    const int have = channelCount();
    if (have >= kMaxChannels) return -1;
    const int got = Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
    if (got <= have) return -1;
    channelOwners_.resize(static_cast<std::size_t>(got), 0);
    return have;
}

VoiceId SdlMixerBackend::start(const VoiceRequest& request) {
    if (!open_ || request.clip->frames() == 0) return 0;
    Mix_Chunk* chunk = chunkFor(request.clip);
    if (!chunk) return 0;
    const int channel = freeChannel();
    if (channel < 0) {
        if (!warnedFull_)
            Log::warning("[SdlMixerBackend] --> start(): " + std::to_string(kMaxChannels) +
                         " sounds are playing at once; further sounds are dropped");
        warnedFull_ = true;
        return 0;
    }
    Mix_Volume(channel, toMixVolume(request.volume));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::error("[SdlMixerBackend] --> start(): cannot play clip '" + request.clip->name() + "': " + Mix_GetError());
        return 0;
    }
    if (suspended_) Mix_Pause(channel);
    const VoiceId id = nextId_++;
    if (voices_.capacity() == 0) voices_.reserve(static_cast<std::size_t>(kInitialChannels));
    voices_.push_back(Voice{id, channel, request.clip});
    channelOwners_[static_cast<std::size_t>(channel)] = id;
    return id;
}

SdlMixerBackend::Voice* SdlMixerBackend::find(VoiceId voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const SdlMixerBackend::Voice* SdlMixerBackend::find(VoiceId voice) const {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void SdlMixerBackend::release(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    channelOwners_[static_cast<std::size_t>(v->channel)] = 0;
    if (v != &voices_.back()) *v = std::move(voices_.back());
    voices_.pop_back();
}

void SdlMixerBackend::stop(VoiceId voice) {
    if (const Voice* v = find(voice)) Mix_HaltChannel(v->channel);
    release(voice);
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
    if (const Voice* v = find(voice)) Mix_Volume(v->channel, toMixVolume(volume));
}

void SdlMixerBackend::setPaused(VoiceId voice, bool paused) {
    Voice* v = find(voice);
    if (!v) return;
    v->paused = paused;
    if (paused) Mix_Pause(v->channel);
    else if (!suspended_) Mix_Resume(v->channel);
}

void SdlMixerBackend::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (const Voice& v : voices_) {
        if (v.paused) continue;
        if (suspended) Mix_Pause(v.channel);
        else Mix_Resume(v.channel);
    }
}

bool SdlMixerBackend::active(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && Mix_Playing(v->channel) != 0;
}

void SdlMixerBackend::update() {
    // Finished channels are found by asking the mixer on the main thread rather than through
    // Mix_ChannelFinished, whose callback runs on the audio thread.
    std::erase_if(voices_, [this](const Voice& v) {
        if (Mix_Playing(v.channel) != 0) return false;
        channelOwners_[static_cast<std::size_t>(v.channel)] = 0;
        return true;
    });
    std::erase_if(chunks_, [](const auto& entry) { return entry.second.clip.expired(); });
}

}  // namespace engine
