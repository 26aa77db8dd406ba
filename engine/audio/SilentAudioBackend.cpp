/*
 * Simulates playback with arithmetic on the game clock instead of a device. Each voice stores when
 * it started, when its latest halt began and how long earlier halts lasted, and playedSeconds()
 * derives its position from these. Pausing and suspending both go through haltedChanged(), which
 * keeps those times consistent. A voice that has run out already counts as inactive, but stays in
 * the list until update() or stop() removes it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kUsualVoices = 64;

template <class Voices>
auto* findIn(Voices& voices, VoiceId voice) {
    const auto it = std::find_if(voices.begin(), voices.end(), [voice](const auto& v) { return v.id == voice; });
    return it == voices.end() ? nullptr : &*it;
}

}  // namespace

SilentAudioBackend::SilentAudioBackend(Clock clock) : clock_(std::move(clock)) { voices_.reserve(kUsualVoices); }

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) { return findIn(voices_, voice); }

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const { return findIn(voices_, voice); }

VoiceId SilentAudioBackend::start(const VoiceRequest& request) {
    const VoiceId id = nextId_++;
    Voice& v = voices_.emplace_back(Voice{id, request, now()});
    v.suspended = suspended_;
    // A voice started while the mixer is held is halted from birth without passing through
    // haltedChanged(), so its halt has to begin at its start for it to read 0 seconds played.
    v.pausedAt = v.startedAt;
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->request.volume = volume;
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    Voice* found = find(voice);
    if (!found || found->paused == paused) return;
    const bool wasHalted = found->halted();
    found->paused = paused;
    haltedChanged(*found, wasHalted);
}

void SilentAudioBackend::setSuspended(bool suspended) {
    suspended_ = suspended;
    for (Voice& v : voices_) {
        const bool wasHalted = v.halted();
        v.suspended = suspended;
        haltedChanged(v, wasHalted);
    }
}

// Acts only when the combined state flips, so a pause overlapping a suspension is counted once.
// Started at 10, halted at 12 and released at 15, a voice gets pausedFor 3; at 16 it has played 16
// - 10 - 3 = 3 seconds.
void SilentAudioBackend::haltedChanged(Voice& v, bool wasHalted) {
    if (wasHalted == v.halted()) return;
    if (v.halted()) v.pausedAt = now();
    else v.pausedFor += now() - v.pausedAt;
}

double SilentAudioBackend::playedSeconds(const Voice& v) const {
    return (v.halted() ? v.pausedAt : now()) - v.startedAt - v.pausedFor;
}

const SilentAudioBackend::Voice* SilentAudioBackend::activeVoice(VoiceId voice) const {
    const Voice* found = find(voice);
    if (!found) return nullptr;
    const Voice& v = *found;
    const double length = v.request.clip->length();
    // An empty clip plays nothing, looping or not, as on the real mixer.
    if (length <= 0.0 || (!v.request.loop && playedSeconds(v) >= length)) return nullptr;
    return &v;
}

bool SilentAudioBackend::active(VoiceId voice) const { return activeVoice(voice) != nullptr; }

void SilentAudioBackend::update() {
    std::erase_if(voices_, [this](const Voice& v) { return !activeVoice(v.id); });
}

}  // namespace engine
