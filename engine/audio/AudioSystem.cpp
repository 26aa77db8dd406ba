/*
 * Chooses the audio backend, owns it and keeps the list of enabled sources. Sources add and remove
 * themselves and start their voices directly on the backend. The system reaches back to them to
 * reapply gains when the master volume changes, to collect what is playing, and to drop ended
 * voices in the Audio phase of each frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> makeBackend(Engine& engine) {
    // Holds the engine by reference, so the engine must outlive the backend that reads this clock.
    auto clock = [&engine] { return engine.time().time; };
    if (engine.config().audio == AudioBackendKind::Mixer) {
        auto mixer = std::make_unique<SdlMixerBackend>();
        std::string error;
        if (mixer->open(error)) return mixer;
        Log::error("[AudioSystem] --> AudioSystem(): cannot open the sound device (" + error +
                   "); the game plays without sound");
        return std::make_unique<SilentAudioBackend>(clock);
    }
    // Any kind other than Mixer gets the recording backend; the silent one is used only when the
    // device fails to open.
    return std::make_unique<RecordingAudioBackend>(clock);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : backend_(makeBackend(engine)) {
    engine.onPhase(FramePhase::Audio, [this] { update(); });
}

AudioSystem::~AudioSystem() = default;

RecordingAudioBackend* AudioSystem::recorder() const { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

std::vector<AudioEvent> AudioSystem::recorded() const {
    const RecordingAudioBackend* r = recorder();
    return r ? r->events() : std::vector<AudioEvent>{};
}

void AudioSystem::setMasterVolume(float volume) {
    // Stored before the loop, because each source reads the master volume back while refreshing.
    master_ = clampGain(volume);
    for (AudioSource* source : sources_) source->refreshVolumes();
}

std::vector<PlayingSound> AudioSystem::nowPlaying() const {
    std::vector<PlayingSound> out;
    for (const AudioSource* source : sources_) {
        std::vector<PlayingSound> own = source->nowPlaying();
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

void AudioSystem::addSource(AudioSource& source) {
    // A source listed twice would have its sounds reported twice by nowPlaying().
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::update() {
    // The backend goes first, so voices it finds ended can be pruned by their sources in the same
    // frame.
    backend_->update();
    for (AudioSource* source : sources_) source->prune();
}

}  // namespace engine
