/*
 * Turns play, pause and volume calls into voices on the AudioSystem's backend and keeps a list of
 * the voices it started. OnEnable sets system_ and registers the source; OnDisable stops the
 * voices, unregisters and clears it. While system_ is null no voice can start, and volume or mute
 * changes are just stored for later voices. The system calls back into prune() and
 * refreshVolumes().
 */
#include "engine/audio/AudioSource.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // An engine being torn down frees objects without disabling them first.
    if (!system_) return;
    stopVoices(true);
    system_->removeSource(*this);
}

void AudioSource::OnEnable() {
    system_ = &Engine::current().service<AudioSystem>();
    system_->addSource(*this);
    // Comes after system_ is set, since play() refuses to run without it.
    if (playOnAwake && clip_) play();
}

void AudioSource::OnDisable() {
    if (!system_) return;
    // Has to run before system_ is cleared, because stopVoices returns early when it is null.
    stopVoices(true);
    system_->removeSource(*this);
    system_ = nullptr;
}

bool AudioSource::ready(const char* method) const {
    if (system_) return true;
    Log::warning(std::string("[AudioSource] --> ") + method + "(): '" + gameObject().name() +
                 "' is not active and enabled, so it plays nothing");
    return false;
}

float AudioSource::gainOf(const Voice& voice) const {
    const float master = system_ ? system_->masterVolume() : 1.0f;
    // Clamping comes after the product, as a one-shot's scale may exceed 1: master 1, volume 0.8
    // and scale 0.5 give 0.4, while scale 2 gives 1.6 and is cut to 1.
    return mute_ ? 0.0f : clampGain(master * volume_ * voice.scale);
}

void AudioSource::start(const AudioClipPtr& clip, float scale, bool loops, bool oneShot) {
    // Built with id 0 so that gainOf can work out the starting gain before the backend hands out
    // an id.
    Voice voice{0, clip, scale, loops, oneShot, false};
    const VoiceRequest request{clip, gainOf(voice), loops, oneShot, instanceId(), gameObject().name()};
    const VoiceId id = system_->backend().start(request);
    // A sound the backend could not start leaves no entry in the list.
    if (id == 0) return;
    voice.id = id;
    // The clip's voice goes first so it is found, and listed, before the one-shots.
    voices_.insert(oneShot ? voices_.end() : voices_.begin(), std::move(voice));
}

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again must not cut it off while it plays.
    if (clip == clip_) return;
    stopVoices(false);
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = clampGain(volume);
    refreshVolumes();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    refreshVolumes();
}

void AudioSource::play() {
    if (!ready("play")) return;
    if (!clip_) {
        Log::warning("[AudioSource] --> play(): '" + gameObject().name() + "' has no clip");
        return;
    }
    // Keeps at most one voice that is not a one-shot, which isPlaying() relies on when it answers
    // from the first one it finds.
    stopVoices(false);
    start(clip_, 1.0f, loop, false);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!ready("playOneShot")) return;
    if (!clip) {
        Log::warning("[AudioSource] --> playOneShot(): '" + gameObject().name() + "' was given no clip");
        return;
    }
    prune();
    // The comparison also turns a NaN scale into 0; such a one-shot still starts, but silently.
    start(clip, volumeScale > 0.0f ? volumeScale : 0.0f, false, true);
}

void AudioSource::stop() { stopVoices(true); }

void AudioSource::stopVoices(bool oneShotsToo) {
    if (!system_) return;
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.oneShot && !oneShotsToo) return false;
        system_->backend().stop(v.id);
        return true;
    });
}

void AudioSource::pause() {
    if (!system_) return;
    for (Voice& v : voices_)
        if (!v.paused) {
            // Only voices present now are paused; one started afterwards begins unpaused, even if
            // the others are still held.
            system_->backend().setPaused(v.id, true);
            v.paused = true;
        }
}

void AudioSource::unPause() {
    if (!system_) return;
    for (Voice& v : voices_)
        if (v.paused) {
            system_->backend().setPaused(v.id, false);
            v.paused = false;
        }
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    for (const Voice& v : voices_)
        if (!v.oneShot) return !v.paused && system_->backend().active(v.id);
    return false;
}

std::vector<PlayingSound> AudioSource::nowPlaying() const {
    std::vector<PlayingSound> out;
    if (!system_) return out;
    // Voices that ended since the last prune may still be listed, so each is checked with the
    // backend.
    for (const Voice& v : voices_)
        if (system_->backend().active(v.id))
            out.push_back({instanceId(), gameObject().name(), v.clip->name(), gainOf(v), v.loop, v.oneShot, v.paused});
    return out;
}

void AudioSource::refreshVolumes() {
    if (!system_) return;
    for (const Voice& v : voices_) system_->backend().setVolume(v.id, gainOf(v));
}

void AudioSource::prune() {
    if (!system_) return;
    std::erase_if(voices_, [this](const Voice& v) { return !system_->backend().active(v.id); });
}

}  // namespace engine
