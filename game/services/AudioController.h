#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace quenvale {

/// Music, sound effects and the vibration entry points, on one audio source on the component's
/// own object. Clips are named by resource path, loaded on first use and cached.
///
/// Clicks are held back: a click plays `timeWaitClickButton` seconds after it is requested, and
/// only if no other effect started meanwhile. For that long after any other effect starts,
/// clicks and the repeated ball-hit sound are dropped.
class AudioController : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[AudioController] --> ";

    /// Loaded clips by resource path; never emptied.
    std::map<std::string, engine::AudioClipPtr> AudioClips;
    /// Paths of the looping effects still wanted.
    std::vector<std::string> SoundEffectLoop;
    float timeWaitClickButton = 0.07f;
    bool haveOtherSoundPlay = false;

    /// The audio source on this object, looked up on first use; null (logged once) when the
    /// object has none.
    engine::AudioSource* audioSource();

    /// True when the clip is cached or loads now (and is then cached). A path with nothing
    /// behind it caches nothing, so a later call tries again.
    bool CheckClipExist(const std::string& audioName);

    /// Plays an effect once over the music, under the click rules above, when sound is on.
    void PlayOneShot(const std::string& audioName);
    /// Makes the clip the looping music and plays it from the start, when music is on. Cancels
    /// a running fade either way and sets the volume back to full.
    void PlayLoop(const std::string& audioName);
    /// Fades the whole source out over 0.5 s and stops it, music and effects alike; then forgets
    /// `audioName` as a looping effect and sets the volume back to full.
    void StopBackgroundMusic(const std::string& audioName);

    /// Repeats the clip back to back until its path is stopped (or any PlayOneShot interrupts
    /// it), when sound is on. Asking again while it repeats changes nothing.
    void PlayLoopSoundEffect(const std::string& audioName);
    /// Forgets the first occurrence of the path: its repeats end after the current one.
    void StopLoopSoundEffect(const std::string& audioName);
    void StopAllLoopSoundEffect();

    /// Vibration when a ball splits and when the cannon is hit. The desktop has no haptics:
    /// both only reach the saved record.
    void PlayVibrate();
    void PlayDeadVibrate();

private:
    engine::Routine PlayButtonClick();
    engine::Routine AfterOtherSoundPlay();
    engine::Routine _PlayLoopSoundEffect(std::string audioName);
    void KillFade();

    engine::Ref<engine::AudioSource> _audioSource;
    bool _missingSourceLogged = false;
    engine::Tween _tween;
    // Looping effects whose routine is running, so a second request does not double them.
    std::set<std::string> _repeatingEffects;
};

}  // namespace quenvale
