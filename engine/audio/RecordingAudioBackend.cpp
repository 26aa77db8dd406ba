#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

std::string_view toString(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play: return "play";
        case AudioEvent::Kind::OneShot: return "one-shot";
        case AudioEvent::Kind::Stop: return "stop";
        case AudioEvent::Kind::Pause: return "pause";
        case AudioEvent::Kind::Resume: return "resume";
        case AudioEvent::Kind::Volume: return "volume";
    }
    return "?";
}

void RecordingAudioBackend::record(AudioEvent::Kind kind, const VoiceRequest& voice) {
    if (events_.size() >= kMaxKept) {
        const std::size_t half = events_.size() / 2;
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(half));
        dropped_ += half;
    }
    events_.push_back({now(), kind, voice.sourceId, voice.sourceName, voice.clip->name(), voice.volume, voice.loop});
}

VoiceId RecordingAudioBackend::start(const VoiceRequest& request) {
    record(request.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, request);
    return SilentAudioBackend::start(request);
}

void RecordingAudioBackend::stop(VoiceId voice) {
    if (const Voice* v = activeVoice(voice)) record(AudioEvent::Kind::Stop, v->request);
    SilentAudioBackend::stop(voice);
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    const Voice* v = activeVoice(voice);
    if (!v) return;
    const bool changed = v->request.volume != volume;
    SilentAudioBackend::setVolume(voice, volume);
    if (changed) record(AudioEvent::Kind::Volume, v->request);
}

void RecordingAudioBackend::setPaused(VoiceId voice, bool paused) {
    const Voice* v = activeVoice(voice);
    if (!v || v->paused == paused) return;
    SilentAudioBackend::setPaused(voice, paused);
    record(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, v->request);
}

}  // namespace engine
