/*
 * Keeps tweens and callbacks on one timeline and drives them from the sequence's own position.
 * Edits pass editable() or adopt() first, then add an item or shift times and extend the duration.
 * At start captureValues() sorts the items, and from then on a move runs through applyAt(),
 * timeAt(), moveTo() and visit(), which places a child or fires a callback. A new loop comes in
 * through enterPass(), which clears the fired marks.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Seconds.h"

namespace engine::detail {

SequenceCore::SequenceCore() : TweenCore(0.0f) {
    ease = Ease::Linear;
    items_.reserve(kUsualItems);
}

// An inactive sequence refuses silently, a started one with a warning.
bool SequenceCore::editable(const char* operation) const {
    if (!isActive()) return false;
    if (!started()) return true;
    Log::warning(std::string("[Sequence] --> ") + operation + "(): a sequence cannot change once it has started");
    return false;
}

bool SequenceCore::adopt(const std::shared_ptr<TweenCore>& tween, const char* operation) {
    if (!editable(operation)) return false;
    const char* problem = nullptr;
    // The null test has to come first, since the later ones dereference the tween.
    if (!tween || !tween->isActive()) problem = "the tween is not active";
    else if (isAncestorOrSelf(tween.get())) problem = "a sequence cannot contain itself";
    else if (tween->nested()) problem = "the tween already belongs to a sequence";
    else if (tween->started()) problem = "the tween is already playing on its own";
    if (problem) {
        Log::warning(std::string("[Sequence] --> ") + operation + "(): " + problem);
        return false;
    }
    tween->adoptInto(*this);
    return true;
}

void SequenceCore::place(float atSeconds, const std::shared_ptr<TweenCore>& tween) {
    Item item;
    item.start = atSeconds;
    // span() includes the child's delay and loops. A tween with delay 1 and two loops of 2 s,
    // placed at 3, ends at 8.
    item.end = atSeconds + tween->span();
    item.tween = tween;
    items_.push_back(std::move(item));
    lastStart_ = atSeconds;
    setDuration(std::max(duration(), items_.back().end));
}

void SequenceCore::placeCallback(float atSeconds, std::function<void()> callback) {
    Item item;
    item.start = atSeconds;
    item.end = atSeconds;
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
    lastStart_ = atSeconds;
    setDuration(std::max(duration(), atSeconds));
}

void SequenceCore::append(const std::shared_ptr<TweenCore>& tween) {
    if (adopt(tween, "append")) place(duration(), tween);
}

void SequenceCore::join(const std::shared_ptr<TweenCore>& tween) {
    if (adopt(tween, "join")) place(lastStart_, tween);
}

void SequenceCore::insert(float atSeconds, const std::shared_ptr<TweenCore>& tween) {
    const float at = sanitizeSeconds(atSeconds, "insert time");
    if (adopt(tween, "insert")) place(at, tween);
}

void SequenceCore::appendInterval(float seconds) {
    const float length = sanitizeSeconds(seconds, "interval");
    if (!editable("appendInterval")) return;
    // A join() after an interval lands at the start of the gap: with 2 s so far and a 1 s
    // interval, it places its tween at 2, while an append() would place it at 3.
    lastStart_ = duration();
    setDuration(duration() + length);
}

void SequenceCore::prependInterval(float seconds) {
    const float length = sanitizeSeconds(seconds, "interval");
    if (!editable("prependInterval")) return;
    for (Item& item : items_) {
        item.start += length;
        item.end += length;
    }
    lastStart_ += length;
    setDuration(duration() + length);
}

void SequenceCore::appendCallback(std::function<void()> callback) {
    // A callback has no length, so a tween appended next starts at the same time, just after it in
    // order.
    if (editable("appendCallback")) placeCallback(duration(), std::move(callback));
}

void SequenceCore::insertCallback(float atSeconds, std::function<void()> callback) {
    const float at = sanitizeSeconds(atSeconds, "insert time");
    if (editable("insertCallback")) placeCallback(at, std::move(callback));
}

void SequenceCore::captureValues() {
    // Time order; items at the same time keep the order they were added in. An insertion sort:
    // stable without the heap buffer a library stable sort takes, and sequences are short.
    const auto earlier = [](const Item& a, const Item& b) { return a.start < b.start; };
    // Starts of 0, 2, 1 become 0, 1, 2: the third item rotates in front of the first item that
    // starts later than it does.
    for (auto it = items_.begin(); it != items_.end(); ++it)
        std::rotate(std::upper_bound(items_.begin(), it, *it, earlier), it, it + 1);
}

float SequenceCore::timeAt(float position) const {
    const float eased = evaluate(ease, legProgress(position));
    // On a 4 s sequence an eased value of 0.25 means 1 s on a forward leg and 3 s on a backward
    // one.
    const float time = duration() * (backwardLeg() ? 1.0f - eased : eased);
    return std::clamp(time, 0.0f, duration());
}

void SequenceCore::applyAt(float position, bool fireCallbacks) { moveTo(timeAt(position), fireCallbacks); }

void SequenceCore::enterPass(bool atStart) {
    // A restarting loop jumps back to its beginning; a yoyo leg turns where it stands.
    const float time = timeAt(atStart ? 0.0f : duration());
    // The jump back runs with callbacks off and before rearm(), so it neither fires a callback nor
    // uses one up for the new pass.
    if (time != time_) moveTo(time, false);
    rearm();
}

void SequenceCore::rearm() {
    for (Item& item : items_) {
        item.fired = false;
        // Reaches down into nested sequences, so their callbacks can fire again too.
        if (item.tween) item.tween->rearm();
    }
}

void SequenceCore::killChildren() {
    for (Item& item : items_)
        if (item.tween) item.tween->killQuietly();
}

void SequenceCore::moveTo(float time, bool fireCallbacks) {
    const float previous = time_;
    time_ = time;
    // An unchanged time counts as forward with low equal to high, so a callback at 0 can fire on a
    // first step of zero length.
    const bool forward = time >= previous;
    const float low = forward ? previous : time;
    const float high = forward ? time : previous;
    const std::size_t count = items_.size();
    for (std::size_t k = 0; k < count && !interrupted(); ++k)
        visit(items_[forward ? k : count - 1 - k], time, low, high, forward, fireCallbacks);
}

void SequenceCore::visit(Item& item, float time, float low, float high, bool forward, bool fireCallbacks) {
    if (item.tween) {
        // Touching is enough: a move from 1.9 to 2.1 still visits a child spanning 0 to 2, which
        // is how the child gets placed exactly at its end.
        if (item.start <= high && item.end >= low) item.tween->gotoLocal(time - item.start, forward, fireCallbacks);
        return;
    }
    if (!fireCallbacks || item.fired || item.start < low || item.start > high) return;
    // Marked before the call, so a callback on the border between two moves runs once, not twice.
    item.fired = true;
    fire(item.callback, "sequence callback");
}

}  // namespace engine::detail
