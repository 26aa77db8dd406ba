/*
 * Logs calls on their way to the silent backend, which still does the timekeeping. A start is
 * recorded unconditionally; the other calls leave an event only when they reach an active voice or
 * switch the mixer's hold. Both record() overloads write into a slot from nextSlot(), and events()
 * unrolls that ring into time order. Totals per clip sit in a separate map, so overwriting an old
 * event does not lower its count.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <utility>

namespace engine {

std::string_view toString(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::Play: return "play";
        case AudioEvent::Kind::OneShot: return "one-shot";
        case AudioEvent::Kind::Stop: return "stop";
        case AudioEvent::Kind::Pause: return "pause";
        case AudioEvent::Kind::Resume: return "resume";
        case AudioEvent::Kind::Volume: return "volume";
        case AudioEvent::Kind::PauseAll: return "pause all";
        case AudioEvent::Kind::ResumeAll: return "resume all";
    }
    return "?";
}

RecordingAudioBackend::RecordingAudioBackend(Clock clock) : SilentAudioBackend(std::move(clock)) {
    ring_.reserve(kMaxKept);
}

AudioEvent& RecordingAudioBackend::nextSlot() {
    // Until the ring is full next_ stays 0. With 4096 events kept, the next one overwrites slot 0
    // and moves next_ to 1, which is now the oldest.
    if (ring_.size() < kMaxKept) return ring_.emplace_back();
    AudioEvent& oldest = ring_[next_];
    next_ = (next_ + 1) % kMaxKept;
    ++dropped_;
    return oldest;
}

void RecordingAudioBackend::record(AudioEvent::Kind kind, const VoiceRequest& voice) {
    AudioEvent& event = record(kind, voice.clip->name());
    event.sourceId = voice.sourceId;
    event.sourceName.assign(voice.sourceName);  // assigned into the slot's own room
    event.volume = voice.volume;
    event.loop = voice.loop;
}

AudioEvent& RecordingAudioBackend::record(AudioEvent::Kind kind, std::string_view clip) {
    AudioEvent& event = nextSlot();
    event.time = now();
    event.kind = kind;
    // A reused slot still holds an older event, so every field is reset here; the voice overload
    // fills them in afterwards.
    event.sourceId = 0;
    event.sourceName.clear();
    event.clipName.assign(clip);
    event.volume = 0.0f;
    event.loop = false;

    // Looked up by view first, so a string is built only for a clip's first event.
    auto counted = counts_.find(clip);
    if (counted == counts_.end()) counted = counts_.emplace(std::string(clip), KindCounts{}).first;
    ++counted->second[static_cast<std::size_t>(kind)];
    return event;
}

std::vector<AudioEvent> RecordingAudioBackend::events() const {
    std::vector<AudioEvent> oldestFirst;
    oldestFirst.reserve(ring_.size());
    // On a full ring with next_ at 1 this reads slots 1 to 4095, then 0.
    for (std::size_t i = 0; i < ring_.size(); ++i) oldestFirst.push_back(ring_[(next_ + i) % ring_.size()]);
    return oldestFirst;
}

std::uint64_t RecordingAudioBackend::count(AudioEvent::Kind kind, std::string_view clip) const {
    const auto counted = counts_.find(clip);
    return counted == counts_.end() ? 0 : counted->second[static_cast<std::size_t>(kind)];
}

void RecordingAudioBackend::clear() {
    ring_.clear();
    next_ = 0;
    counts_.clear();
}

VoiceId RecordingAudioBackend::start(const VoiceRequest& request) {
    record(request.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, request);
    return SilentAudioBackend::start(request);
}

void RecordingAudioBackend::stop(VoiceId voice) {
    // Recorded before the base call, which erases the voice v points to.
    if (const Voice* v = activeVoice(voice)) record(AudioEvent::Kind::Stop, v->request);
    SilentAudioBackend::stop(voice);
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    const Voice* v = activeVoice(voice);
    if (!v) return;
    // Compared before the base call overwrites the old volume; v stays valid because that call
    // only edits the voice in place.
    const bool changed = v->request.volume != volume;
    SilentAudioBackend::setVolume(voice, volume);
    if (changed) record(AudioEvent::Kind::Volume, v->request);
}

void RecordingAudioBackend::setSuspended(bool suspended) {
    if (suspended == this->suspended()) return;
    SilentAudioBackend::setSuspended(suspended);
    record(suspended ? AudioEvent::Kind::PauseAll : AudioEvent::Kind::ResumeAll, std::string_view());
}

void RecordingAudioBackend::setPaused(VoiceId voice, bool paused) {
    const Voice* v = activeVoice(voice);
    // Repeating the current state leaves no event.
    if (!v || v->paused == paused) return;
    SilentAudioBackend::setPaused(voice, paused);
    record(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, v->request);
}

}  // namespace engine
