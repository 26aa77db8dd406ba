#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/skeleton/Animation.h"

namespace engine {

class TrackEntry;

/// A callback of a track entry. A callback may replace or clear itself, or the entry, while it
/// runs: the running function stays alive until it returns.
class TrackCallback {
public:
    using Function = std::function<void(TrackEntry&)>;

    TrackCallback() = default;
    template <class F>
        requires std::is_constructible_v<Function, F>
    TrackCallback(F&& f) {  // implicit, so a lambda is assigned as to a std::function
        Function fn(std::forward<F>(f));
        if (fn) fn_ = std::make_shared<Function>(std::move(fn));
    }

    explicit operator bool() const { return fn_ != nullptr; }
    void operator()(TrackEntry& entry) const {
        if (const std::shared_ptr<Function> running = fn_) (*running)(entry);
    }

private:
    std::shared_ptr<Function> fn_;
};

/// One animation played on a track of an AnimationState: returned by setAnimation and
/// addAnimation; stays valid as long as it is held.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, int trackIndex, bool looping)
        : loop(looping), animation_(&animation), track_(trackIndex) {}

    bool loop;
    /// Multiplies the state's delta for this entry (0 pauses it; below 0 counts as 0).
    float timeScale = 1.0f;
    /// Seconds of crossfade from the entry this one replaces; 0 switches at once.
    float mixDuration = 0.0f;
    /// Called when a loop completes (looping) or when the end is reached (once), after the state
    /// has advanced every track; at most once per update for a looping entry.
    TrackCallback onComplete;

    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }
    /// Seconds played (scaled by timeScale), not wrapped.
    double trackTime() const { return trackTime_; }
    /// The time at which the animation is sampled: wrapped when looping, held at the end otherwise.
    float animationTime() const { return animation_->localTime(trackTime_, loop); }
    /// Playing: seconds left before it starts. Queued: the previous entry's track time at which it starts.
    float delay() const { return delay_; }
    float mixTime() const { return mixTime_; }
    /// True once the end (once) or the end of a loop (looping) has been reached.
    bool isComplete() const { return complete_; }
    /// The entry queued to follow this one, if any.
    const std::shared_ptr<TrackEntry>& next() const { return next_; }
    /// The entry being faded out under this one, if any.
    const std::shared_ptr<TrackEntry>& mixingFrom() const { return mixingFrom_; }

private:
    friend class AnimationState;

    const Animation* animation_;
    int track_;
    double trackTime_ = 0.0;
    float delay_ = 0.0f;
    bool startsAtPreviousEnd_ = false;  // queued with delay <= 0: its mix ends when the previous ends
    float mixTime_ = 0.0f;
    bool complete_ = false;
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

}  // namespace engine
