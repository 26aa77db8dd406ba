/*
 * Mixes 16-bit clips by hand into a float stream shared with other sound. The main thread adds,
 * changes and removes voices while the audio thread walks the same list in mixInto(), so one mutex
 * guards both the list and the suspended flag. Mixing only marks a voice finished; its entry stays
 * until dropFinished(), stop() or clear() takes it out.
 */
#include "engine/audio/StreamedVoices.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMixMaxVolume = 128;  // SDL_mixer's MIX_MAX_VOLUME

}  // namespace

// Rounds to the nearest of 128 steps: 0.3 gives 38.4, so 38 / 128 = 0.296875. A volume below half
// a step becomes silence.
float StreamedVoices::quantisedGain(float volume) {
    const float v = clampGain(volume);
    return static_cast<float>(std::lround(v * kMixMaxVolume)) / kMixMaxVolume;
}

void StreamedVoices::start(VoiceId id, AudioClipPtr clip, float volume, bool loop) {
    clip->render();  // on this thread: the audio thread never renders
    std::lock_guard lock(mutex_);
    voices_.push_back(Voice{id, std::move(clip), 0, quantisedGain(volume), loop, false, false});
}

// The caller must hold mutex_, and may use the pointer only while it does. Locking here would
// deadlock, as the callers already own the non-recursive mutex.
StreamedVoices::Voice* StreamedVoices::find(VoiceId id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const StreamedVoices::Voice* StreamedVoices::find(VoiceId id) const {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void StreamedVoices::stop(VoiceId id) {
    // Locals are destroyed in reverse order, so this must be declared before the lock to outlive
    // it.
    AudioClipPtr released;  // the clip may be freed outside the lock
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    released = std::move(it->clip);
    voices_.erase(it);
}

void StreamedVoices::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->gain = quantisedGain(volume);
}

void StreamedVoices::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->paused = paused;
}

void StreamedVoices::setSuspended(bool suspended) {
    std::lock_guard lock(mutex_);
    suspended_ = suspended;
}

bool StreamedVoices::has(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

// A finished voice is no longer active, though has() still finds it until it is removed.
bool StreamedVoices::active(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && !v->finished;
}

void StreamedVoices::dropFinished() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void StreamedVoices::clear() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void StreamedVoices::mixInto(float* stream, std::size_t frames) {
    std::lock_guard lock(mutex_);
    // The paused flags are left alone, so voices paused one by one stay paused once the hold ends.
    if (suspended_) return;
    for (Voice& voice : voices_)
        if (!voice.paused && !voice.finished) mixVoice(voice, stream, frames);
}

void StreamedVoices::mixVoice(Voice& voice, float* stream, std::size_t frames) {
    const std::span<const std::int16_t> pcm = voice.clip->pcm16();
    const std::size_t length = voice.clip->frames();
    const float scale = voice.gain / AudioClip::kPcm16Scale;
    std::size_t done = 0;
    while (done < frames) {
        if (voice.frame >= length) {
            // The length check also stops an empty looping clip, which would otherwise spin here
            // forever with runs of 0 frames.
            if (!voice.loop || length == 0) {
                voice.finished = true;
                return;
            }
            voice.frame = 0;
        }
        // Copies up to the end of the block or of the clip, whichever comes first. A looping clip
        // of 1000 frames at frame 900, asked for 256, adds 100, wraps, then adds 156.
        const std::size_t run = std::min(frames - done, length - voice.frame);
        const std::int16_t* from = pcm.data() + voice.frame * AudioClip::kChannels;
        float* to = stream + done * AudioClip::kChannels;
        for (std::size_t i = 0; i < run * AudioClip::kChannels; ++i) to[i] += static_cast<float>(from[i]) * scale;
        voice.frame += run;
        done += run;
    }
    // A clip ending exactly with the block leaves the loop before the check at its top, so it is
    // marked here rather than one block later.
    if (voice.frame >= length && !voice.loop) voice.finished = true;
}

}  // namespace engine
