/*
 * Advances animation entries on numbered tracks and lays their poses over a skeleton, crossfading
 * from at most one replaced entry per track. Setting an animation replaces a track's entry; adding
 * one links it behind the last through next_. An update runs delays, playback, fades and queued
 * starts track by track, then calls the completion callbacks. Replaced animations wait in resets_
 * until the next apply, which returns their properties to the setup pose before posing the tracks
 * from the lowest up.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonError.h"

namespace engine {
namespace {

/// Negative and NaN rates count as a pause: time never runs backwards.
float rate(float value) { return value > 0.0f ? value : 0.0f; }

// Expects the entry's time to be advanced already, with the old time in before. With a loop of 2
// s, going from 1.9 to 4.1 compares floor 2 with floor 0 and gives one completion, although two
// loop ends were passed.
bool completesBetween(const TrackEntry& entry, double before) {
    const double duration = entry.animation().duration();
    if (!entry.loop) return !entry.isComplete() && entry.trackTime() >= duration;
    if (duration <= 0.0) return true;  // a loop of no length completes on every update
    return std::floor(entry.trackTime() / duration) > std::floor(before / duration);
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw SkeletonError("an animation state needs skeleton data");
    completions_.reserve(8);
    // resetLater keeps the list free of duplicates, so one place per animation is enough and it
    // need not grow during playback.
    resets_.reserve(data_->animations().size());
}

// Grows the list on demand: asking for track 5 on an empty state makes six slots, the others null.
// The reference lasts only until the list is resized again.
std::shared_ptr<TrackEntry>& AnimationState::trackSlot(int track) {
    if (track < 0 || track >= kMaxTracks)
        throw SkeletonError("skeleton '" + data_->name() + "': track " + std::to_string(track) + " is outside 0.." +
                            std::to_string(kMaxTracks - 1));
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::resetLater(const Animation& animation) {
    if (std::find(resets_.begin(), resets_.end(), &animation) == resets_.end()) resets_.push_back(&animation);
}

// The entry being replaced becomes the fade source, even with a mixDuration of 0, and its queue is
// dropped. The incoming entry keeps its own next_, so the rest of a queue survives when a queued
// entry starts.
void AnimationState::replaceCurrent(std::shared_ptr<TrackEntry>& slot, std::shared_ptr<TrackEntry> incoming) {
    if (slot) {
        // Only one entry fades out at a time; an older fade ends at once.
        if (slot->mixingFrom_) {
            resetLater(*slot->mixingFrom_->animation_);
            slot->mixingFrom_.reset();
        }
        slot->next_.reset();
        incoming->mixingFrom_ = std::move(slot);
    }
    slot = std::move(incoming);
    ++changes_;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    // Looked up before the slot, so an unknown name throws without growing the track list or
    // disturbing what plays.
    const Animation& animation = data_->animation(name);
    std::shared_ptr<TrackEntry>& slot = trackSlot(track);
    auto entry = std::make_shared<TrackEntry>(animation, track, loop);
    entry->mixDuration = defaultMix;
    replaceCurrent(slot, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation& animation = data_->animation(name);
    if (!std::isfinite(delay))
        throw SkeletonError("skeleton '" + data_->name() + "': the delay of '" + std::string(name) + "' is not finite");
    std::shared_ptr<TrackEntry>& slot = trackSlot(track);
    auto entry = std::make_shared<TrackEntry>(animation, track, loop);
    entry->mixDuration = defaultMix;
    if (!slot) {
        entry->delay_ = std::max(0.0f, delay);
        replaceCurrent(slot, entry);
        return entry;
    }
    TrackEntry* last = slot.get();
    while (last->next_) last = last->next_.get();
    if (delay > 0.0f) {
        entry->delay_ = delay;
    } else {
        const double duration = last->animation_->duration();
        double end = duration;
        // The end of the loop running now: with a duration of 2 and a track time of 5, 2 * (1 +
        // floor(2.5)) gives 6. A delay of -0.5 then makes the start 5.5.
        if (last->loop && duration > 0.0) end = duration * (1.0 + std::floor(last->trackTime_ / duration));
        entry->delay_ = static_cast<float>(end + delay);
        // Only a flag is kept, because startQueued subtracts mixDuration when it tests the start;
        // a mixDuration changed after queueing still counts.
        entry->startsAtPreviousEnd_ = true;
    }
    last->next_ = entry;
    return entry;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<std::size_t>(track)].reset();
    ++changes_;
}

void AnimationState::clearTracks() {
    for (auto& slot : tracks_) slot.reset();
    ++changes_;
}

std::shared_ptr<TrackEntry> AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::update(float deltaSeconds) {
    // Each factor is clamped by itself, so two negative values give 0 and not a positive step.
    const float delta = rate(deltaSeconds) * rate(timeScale);
    for (auto& slot : tracks_) updateTrack(slot, delta);
    // Runs after the loop because a callback may change tracks_, which must not happen while it is
    // being walked.
    fireCompletions();
}

void AnimationState::updateTrack(std::shared_ptr<TrackEntry>& slot, float delta) {
    if (!slot) return;
    TrackEntry& current = *slot;
    // The outgoing entry keeps moving but bypasses advance, so it reports no completion while it
    // fades.
    if (TrackEntry* from = current.mixingFrom_.get()) from->trackTime_ += delta * rate(from->timeScale);
    float played = delta;
    if (current.delay_ > 0.0f) {
        // With a delay of 0.5, a step of 0.2 leaves 0.3; a following step of 0.4 uses that up and
        // plays the remaining 0.1.
        if (played < current.delay_) {
            current.delay_ -= played;
            return;
        }
        played -= current.delay_;
        current.delay_ = 0.0f;
    }
    advance(slot, played);
    // Fade time ignores the entry's own timeScale, so an entry paused that way still fades in.
    current.mixTime_ += played;
    finishMix(current);
    startQueued(slot, played);
}

void AnimationState::advance(const std::shared_ptr<TrackEntry>& entry, float seconds) {
    const double before = entry->trackTime_;
    entry->trackTime_ += static_cast<double>(seconds) * rate(entry->timeScale);
    // Without this, a looping animation of no length would complete on updates in which its entry
    // is paused.
    if (entry->trackTime_ <= before) return;
    if (completesBetween(*entry, before)) {
        entry->complete_ = true;
        // The shared pointer keeps the entry alive until its callback runs, even if it is replaced
        // first.
        completions_.push_back(entry);
    }
}

void AnimationState::finishMix(TrackEntry& entry) {
    if (!entry.mixingFrom_ || entry.mixTime_ < entry.mixDuration) return;
    resetLater(*entry.mixingFrom_->animation_);
    entry.mixingFrom_.reset();
}

// Loops because the time carried over may also pass the start of the following entry, so several
// short entries can begin in one update.
void AnimationState::startQueued(std::shared_ptr<TrackEntry>& slot, float playedSeconds) {
    while (slot->next_) {
        const TrackEntry& next = *slot->next_;
        const double startAt = next.delay_ - (next.startsAtPreviousEnd_ ? next.mixDuration : 0.0f);
        if (slot->trackTime_ < startAt) return;
        // The part of this update played past the start point belongs to the next entry.
        const float scale = rate(slot->timeScale);
        // Converts track time back to update seconds: at scale 2, track time 5 with a start at 4
        // leaves 0.5 s. The minimum on the next line keeps an entry queued after its start point
        // from receiving more than this update played.
        const double past = scale > 0.0f ? (slot->trackTime_ - std::max(0.0, startAt)) / scale : 0.0;
        const float carried = static_cast<float>(std::min(past, static_cast<double>(playedSeconds)));
        // Taken out of the queue first, because replaceCurrent clears next_ of the entry it
        // replaces.
        std::shared_ptr<TrackEntry> incoming = std::move(slot->next_);
        // This delay was measured on the previous entry's track time; left in place, updateTrack
        // would hold the new entry for it again.
        incoming->delay_ = 0.0f;
        replaceCurrent(slot, std::move(incoming));
        advance(slot, carried);
        slot->mixTime_ = carried;
        playedSeconds = carried;
    }
}

void AnimationState::fireCompletions() {
    if (completions_.empty()) return;
    // Callbacks may set animations, clear tracks or even destroy this state.
    std::vector<std::shared_ptr<TrackEntry>> firing;
    firing.swap(completions_);
    // Expires when this state is destroyed inside a callback; after that no member may be touched,
    // so the loop returns at once.
    const std::weak_ptr<const int> alive = life_;
    for (const auto& entry : firing) {
        entry->onComplete(*entry);
        if (alive.expired()) return;
    }
    firing.clear();
    if (completions_.empty()) completions_.swap(firing);  // keeps the capacity: no allocation next time
}

void AnimationState::apply(Skeleton& skeleton) {
    // Timelines refer to bones and slots by index, which only fits a skeleton sharing the very
    // same data object.
    if (skeleton.sharedData() != data_)
        throw SkeletonError("the animation state of skeleton '" + data_->name() + "' cannot pose a skeleton of '" +
                            skeleton.data().name() + "' data");
    for (const Animation* replaced : resets_) replaced->setToSetupPose(skeleton);
    resets_.clear();
    // Every keyed property starts from the setup pose so lower tracks and fades blend from there.
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        entry->animation_->setToSetupPose(skeleton);
        if (entry->mixingFrom_) entry->mixingFrom_->animation_->setToSetupPose(skeleton);
    }
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        const TrackEntry* from = entry->mixingFrom_.get();
        if (!from) {
            entry->animation_->apply(skeleton, entry->animationTime());
            continue;
        }
        const float mix = entry->mixDuration > 0.0f ? std::min(1.0f, entry->mixTime_ / entry->mixDuration) : 1.0f;
        // Properties both animations key are set fully by the old one, then moved by the new one.
        // At mix 0.25, x goes from 10 towards 30 and gives 15; weighting the old value by 0.75
        // first would pull it towards the setup pose. Attachments are off here, so the new
        // animation's apply when the fade starts.
        from->animation_->apply(skeleton, from->animationTime(), {1.0f - mix, false, entry->animation_});
        entry->animation_->apply(skeleton, entry->animationTime(), {mix, true, nullptr});
    }
    appliedChanges_ = changes_;
}

}  // namespace engine
