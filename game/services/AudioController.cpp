/*
 * Plays music, single effects and looping effects through one audio source, each gated by a saved
 * sound or music setting. CheckClipExist puts a clip into AudioClips before anything plays it,
 * which the later `at` lookups depend on. Timing runs in routines: the click and window routines
 * communicate through haveOtherSoundPlay, while looping effects watch SoundEffectLoop. Music fades
 * run as a tween instead, so stopping the routines is separate from KillFade.
 */
#include "game/services/AudioController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/save/Preference.h"

namespace quenvale {
namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr float FADE_FROM = 100.0f;

/// Marks a looping effect as repeating for as long as its routine lives, however it ends.
class RepeatMark {
public:
    // Holds a reference to the set, so the set must outlive the routine that owns this mark.
    RepeatMark(std::set<std::string>& marks, std::string path) : _marks(marks), _path(std::move(path)) {
        _marks.insert(_path);
    }
    ~RepeatMark() { _marks.erase(_path); }
    // A copy would erase the path in its own destructor while the routine is still repeating.
    RepeatMark(const RepeatMark&) = delete;
    RepeatMark& operator=(const RepeatMark&) = delete;

private:
    std::set<std::string>& _marks;
    std::string _path;
};

bool contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

void eraseFirst(std::vector<std::string>& paths, const std::string& path) {
    auto it = std::find(paths.begin(), paths.end(), path);
    if (it != paths.end()) paths.erase(it);
}

}  // namespace

// The lookup is repeated on each call until a source is found; the flag limits only the warning.
engine::AudioSource* AudioController::audioSource() {
    if (!_audioSource) _audioSource = getComponent<engine::AudioSource>();
    if (!_audioSource && !_missingSourceLogged) {
        _missingSourceLogged = true;
        engine::Log::warning(std::string(_SCRIPT_NAME) + "audioSource(): '" + gameObject().name() +
                             "' has no audio source, so nothing is heard");
    }
    return _audioSource.get();
}

bool AudioController::CheckClipExist(const std::string& audioName) {
    if (AudioClips.contains(audioName)) return true;
    engine::AudioClipPtr clip = engine::Resources<engine::AudioClip>::load(audioName);
    if (!clip) return false;
    AudioClips.emplace(audioName, std::move(clip));
    return true;
}

void AudioController::PlayOneShot(const std::string& audioName) {
    if (!Preference::Instance().DataGame.IsSound || !CheckClipExist(audioName)) return;
    if (audioName == DATA_RESOURCES::AUDIO::EFFECT_CLICK) {
        if (haveOtherSoundPlay) return;
        stopAllRoutines();  // a click still waiting is replaced, so its delay restarts
        startRoutine(PlayButtonClick());
        return;
    }
    // This sound opens the window for itself as well. With the default 0.07 s, a second one 0.05 s
    // after the first is dropped, while a different effect at that moment plays and moves the end
    // of the window to 0.12 s.
    if (audioName == DATA_RESOURCES::AUDIO::BALL_BREAK2 && haveOtherSoundPlay) return;
    haveOtherSoundPlay = true;
    if (engine::AudioSource* source = audioSource()) source->playOneShot(AudioClips.at(audioName));
    // Stopping must come before starting: in the other order the new timer would be stopped too,
    // and haveOtherSoundPlay would stay true and keep dropping clicks.
    stopAllRoutines();  // silences a waiting click and restarts the window
    startRoutine(AfterOtherSoundPlay());
}

engine::Routine AudioController::PlayButtonClick() {
    haveOtherSoundPlay = false;
    co_await engine::waitSeconds(timeWaitClickButton);
    // The flag is read again after the wait because an effect may have set it since the click was
    // requested.
    if (haveOtherSoundPlay) co_return;
    if (engine::AudioSource* source = audioSource())
        source->playOneShot(AudioClips.at(DATA_RESOURCES::AUDIO::EFFECT_CLICK));
}

engine::Routine AudioController::AfterOtherSoundPlay() {
    co_await engine::waitSeconds(timeWaitClickButton);
    haveOtherSoundPlay = false;
}

// A fade left running would keep lowering the volume of newly started music, and its completion
// would stop that music.
void AudioController::KillFade() {
    _tween.kill(false);
    _tween = {};
}

void AudioController::PlayLoop(const std::string& audioName) {
    KillFade();
    engine::AudioSource* source = audioSource();
    if (source) source->setVolume(1.0f);
    if (!Preference::Instance().DataGame.IsMusic || !CheckClipExist(audioName) || !source) return;
    source->setClip(AudioClips.at(audioName));
    source->loop = true;
    source->play();
}

void AudioController::StopBackgroundMusic(const std::string& audioName) {
    KillFade();
    // The fade always runs from full volume, whatever the volume is now.
    auto from = [] { return FADE_FROM; };
    // The tween counts from 100 down to 0 and the division maps it to a volume: halfway, at 0.25
    // s, the value 50 sets 0.5.
    auto apply = [this](float value) {
        if (engine::AudioSource* source = audioSource()) source->setVolume(value / FADE_FROM);
    };
    // The completion step captures `audioName` by value, since the caller's string may be gone
    // when the fade ends.
    _tween = engine::tween::to(from, apply, 0.0f, FADE_SECONDS, this)
                 .ease(engine::Ease::Linear)
                 .onComplete([this, audioName] {
                     engine::AudioSource* source = audioSource();
                     if (source) source->stop();
                     eraseFirst(SoundEffectLoop, audioName);
                     // Restored only after the stop, so the faded music does not jump back to full
                     // volume; later effects on the same source need it.
                     if (source) source->setVolume(1.0f);
                 });
}

void AudioController::PlayLoopSoundEffect(const std::string& audioName) {
    if (!Preference::Instance().DataGame.IsSound || !CheckClipExist(audioName)) return;
    // SoundEffectLoop says what is wanted, _repeatingEffects what is running. If a path is stopped
    // and requested again before its current repeat ends, it is listed again and the running
    // routine simply carries on.
    if (!contains(SoundEffectLoop, audioName)) SoundEffectLoop.push_back(audioName);
    if (_repeatingEffects.contains(audioName)) return;
    startRoutine(_PlayLoopSoundEffect(audioName));
}

// The path is taken by value because the routine outlives the call that started it.
engine::Routine AudioController::_PlayLoopSoundEffect(std::string audioName) {
    const RepeatMark mark(_repeatingEffects, audioName);
    while (contains(SoundEffectLoop, audioName)) {
        const engine::AudioClipPtr clip = AudioClips.at(audioName);
        if (engine::AudioSource* source = audioSource()) source->playOneShot(clip);
        // The list is checked only between repeats: a 2 s clip stopped after 1.2 s still plays to
        // its end, and the loop exits at 2 s.
        co_await engine::waitSeconds(static_cast<float>(clip->length()));
    }
}

void AudioController::StopLoopSoundEffect(const std::string& audioName) { eraseFirst(SoundEffectLoop, audioName); }

void AudioController::StopAllLoopSoundEffect() { SoundEffectLoop.clear(); }

void AudioController::PlayVibrate() { static_cast<void>(Preference::Instance().DataGame); }

void AudioController::PlayDeadVibrate() { static_cast<void>(Preference::Instance().DataGame); }

}  // namespace quenvale
