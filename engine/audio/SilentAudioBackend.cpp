#include "engine/audio/SilentAudioBackend.h"

#include <utility>

namespace engine {

SilentAudioBackend::SilentAudioBackend(Clock clock) : clock_(std::move(clock)) {}

VoiceId SilentAudioBackend::start(const VoiceRequest& request) {
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{request, now()});
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.request.volume = volume;
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    if (paused) v.pausedAt = now();
    else v.pausedFor += now() - v.pausedAt;
    v.paused = paused;
}

double SilentAudioBackend::playedSeconds(const Voice& v) const {
    return (v.paused ? v.pausedAt : now()) - v.startedAt - v.pausedFor;
}

const SilentAudioBackend::Voice* SilentAudioBackend::activeVoice(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    const double length = v.request.clip->length();
    // An empty clip plays nothing, looping or not, as on the real mixer.
    if (length <= 0.0 || (!v.request.loop && playedSeconds(v) >= length)) return nullptr;
    return &v;
}

bool SilentAudioBackend::active(VoiceId voice) const { return activeVoice(voice) != nullptr; }

void SilentAudioBackend::update() {
    std::erase_if(voices_, [this](const auto& entry) { return !activeVoice(entry.first); });
}

}  // namespace engine
