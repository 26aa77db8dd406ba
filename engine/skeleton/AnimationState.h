#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class Skeleton;

/// Plays animations of one SkeletonData on numbered tracks and poses a Skeleton with them.
///
/// Each frame: update(delta) advances the tracks and then calls the entries' callbacks; apply()
/// poses the skeleton. Tracks apply lowest first, so a higher track overrides the properties it
/// keys. Properties no playing animation keys keep whatever value they have (game code may set
/// them); properties keyed by an animation that was replaced return to the setup pose unless the
/// new one keys them. Clearing a track leaves the skeleton as it is.
class AnimationState {
public:
    static constexpr int kMaxTracks = 64;

    /// Throws SkeletonError on null data.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    AnimationState(AnimationState&&) = default;
    AnimationState& operator=(AnimationState&&) = default;

    /// Multiplies every delta given to update (below 0 counts as 0).
    float timeScale = 1.0f;
    /// The mixDuration new entries start with.
    float defaultMix = 0.0f;

    /// Plays `name` on `track` now, replacing (and crossfading from, when the new entry has a
    /// mixDuration) what plays there and dropping what was queued. Throws SkeletonError for an
    /// unknown animation (naming it and the skeleton) or a track outside 0..kMaxTracks-1.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` after the last entry of `track`. With delay > 0 it starts that many seconds of
    /// the previous entry's track time after the previous started; otherwise when the previous ends
    /// (the end of its current loop when looping), earlier by -delay and by its own mixDuration.
    /// On an empty track it plays at once, held at its first pose for `delay` seconds.
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void clearTrack(int track);
    void clearTracks();
    /// The entry playing on `track`; null when none.
    std::shared_ptr<TrackEntry> getCurrent(int track) const;

    const SkeletonData& data() const { return *data_; }
    const Animation* findAnimation(std::string_view name) const { return data_->findAnimation(name); }
    /// Throws SkeletonError for an unknown animation.
    float animationDuration(std::string_view name) const { return data_->animationDuration(name); }

    void update(float deltaSeconds);
    /// Throws SkeletonError when the skeleton is of other data.
    void apply(Skeleton& skeleton);
    /// True when tracks changed since the last apply.
    bool posePending() const { return changes_ != appliedChanges_; }

private:
    std::shared_ptr<TrackEntry>& trackSlot(int track);
    void replaceCurrent(std::shared_ptr<TrackEntry>& slot, std::shared_ptr<TrackEntry> incoming);
    void updateTrack(std::shared_ptr<TrackEntry>& slot, float delta);
    void advance(const std::shared_ptr<TrackEntry>& entry, float seconds);
    void startQueued(std::shared_ptr<TrackEntry>& slot, float playedSeconds);
    void finishMix(TrackEntry& entry);
    void resetLater(const Animation& animation);
    void fireCompletions();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> completions_;  // reported after the tracks advanced
    std::vector<const Animation*> resets_;                 // replaced animations, back to setup at apply
    std::uint64_t changes_ = 0;
    std::uint64_t appliedChanges_ = 0;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);  // tells callbacks' caller we are gone
};

}  // namespace engine
