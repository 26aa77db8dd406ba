/*
 * Drives one tween through its delay, loops and end, and takes controls that arrive meanwhile. For
 * a free tween, update() calls advance(), which spends the delay, starts the tween, lets stepBy()
 * turn frame time into a loop and position, and applies them with travelTo(). A tween in a
 * sequence is placed by gotoLocal() instead, from an absolute time. While busy_ is set, complete,
 * rewind and restart only leave a command in pending_ for runPending(); a plain kill takes effect
 * at once.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Seconds.h"

namespace engine::detail {

/// Marks the tween as being advanced; controls arriving meanwhile wait for runPending().
class TweenCore::BusyScope {
public:
    explicit BusyScope(TweenCore& core) : core_(core), outer_(core.busy_) { core_.busy_ = true; }
    // Restores the outer value instead of false, so an inner scope cannot end the busy state of
    // the one around it.
    ~BusyScope() { core_.busy_ = outer_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenCore& core_;
    bool outer_;
};

TweenCore::TweenCore(float duration) : duration_(sanitizeSeconds(duration, "duration")) {}

void TweenCore::setTarget(const Object* target) {
    target_ = target;
    targetHandle_ = target;
}

const Object* TweenCore::target() const { return targetDead() ? nullptr : target_; }

// The raw pointer only records that a target was given; the handle tells whether it still lives. A
// tween without a target is therefore not dead.
bool TweenCore::targetDead() const { return target_ && !targetHandle_; }

bool TweenCore::belongsTo(const Object* object) const {
    if (!object) return false;
    // Without the dead check, a new object at a freed target's address would seem to own this
    // tween.
    return (object == target_ && !targetDead()) || object == id;
}

void TweenCore::setDelay(float seconds) {
    // A sequence has already measured this delay into the item's end, so it must not change after
    // adoption.
    if (parent_ || started_) return;
    delay_ = sanitizeSeconds(seconds, "delay");
    // Shortening a 3 s delay to 1 after 2 s leaves 1 of 1 elapsed, and the next update starts the
    // tween.
    delayElapsed_ = std::min(delayElapsed_, delay_);
}

void TweenCore::setLoops(int count, LoopType type) {
    if (parent_) return;
    // Any negative count is stored as -1, endless; 0 becomes one loop.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

// An endless tween counts as one loop, which keeps the span finite.
float TweenCore::span() const { return delay_ + duration_ * static_cast<float>(std::max(loops_, 1)); }

float TweenCore::elapsed(bool includeLoops) const {
    if (killed_) return 0.0f;
    return includeLoops ? static_cast<float>(loop_) * duration_ + position_ : position_;
}

float TweenCore::fullDuration(bool includeLoops) const {
    if (killed_) return 0.0f;
    if (!includeLoops) return duration_;
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

// Walking up the parents also catches an outer sequence being added to one nested inside it, which
// would form a cycle.
bool TweenCore::isAncestorOrSelf(const TweenCore* other) const {
    for (const TweenCore* at = this; at; at = at->parent_)
        if (at == other) return true;
    return false;
}

void TweenCore::adoptInto(SequenceCore& parent) {
    // From here on update() ignores this tween, and its time comes through gotoLocal().
    parent_ = &parent;
    playing_ = true;
    // Inside a sequence every tween plays a known, finite time.
    if (loops_ < 0) {
        Log::warning("[Sequence] --> append(): an endless tween inside a sequence plays one loop");
        loops_ = 1;
    }
}

void TweenCore::fire(const std::function<void()>& callback, const char* hook) {
    if (!callback) return;
    // One failing callback must not stop the other tweens or the frame.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::error(std::string("[Tween] --> ") + hook + "(): exception: " + e.what());
    } catch (...) {
        Log::error(std::string("[Tween] --> ") + hook + "(): unknown exception");
    }
}

// ---- driving ----------------------------------------------------------------------------------

void TweenCore::update(float dt) {
    if (killed_ || parent_) return;
    // Checked before the pause: a paused tween of a dead object must not linger.
    if (targetDead()) {
        killQuietly();
        return;
    }
    if (!playing_) return;
    // One bad frame time counts as zero, since a NaN added to position_ would stay there.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    {
        BusyScope busy(*this);
        advance(dt);
    }
    // Waits until the scope has closed, so a rewind asked for by a callback does not happen in the
    // middle of its own step.
    runPending();
}

void TweenCore::advance(float dt) {
    if (!consumeDelay(dt)) return;
    if (!started_) start(true);
    // Checked again after each hook, since a callback may have killed the tween or left a command.
    if (interrupted()) return;
    const Step step = stepBy(dt);
    travelTo(step.loop, step.position, true);
    if (!interrupted()) fire(callbacks.onUpdate, "onUpdate");
    if (step.finished && !interrupted()) finish();
}

bool TweenCore::consumeDelay(float& dt) {
    if (delayElapsed_ >= delay_) return true;
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return false;
    // Only the rest of the frame reaches the tween: delay 1, 0.9 elapsed and dt 0.3 leave 0.2.
    dt = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
    return true;
}

void TweenCore::start(bool fireCallbacks) {
    // Set first, so changes to the delay from inside onStart are already refused.
    started_ = true;
    // completeNow() and gotoLocal() can start the tween without consumeDelay(), so the delay is
    // closed here.
    delayElapsed_ = delay_;
    captureValues();
    if (fireCallbacks) fire(callbacks.onStart, "onStart");
}

TweenCore::Step TweenCore::stepBy(float dt) const {
    if (duration_ <= 0.0f) {
        // A zero-length endless tween holds its end state; a finite one is over at once.
        if (loops_ < 0) return {loop_, 0.0f, false};
        return {loops_ - 1, 0.0f, true};
    }
    const double time = static_cast<double>(position_) + dt;
    if (time < duration_) return {loop_, static_cast<float>(time), false};
    // Duration 2, position 1.5 and dt 3 give 4.5: two passes and 0.5 left. When the loops run out,
    // the result is the exact end of the last one.
    const double passes = std::floor(time / duration_);
    if (loops_ >= 0 && static_cast<double>(loop_) + passes >= loops_) return {loops_ - 1, duration_, true};
    const float rest = static_cast<float>(time - passes * duration_);
    return {loop_ + static_cast<std::int64_t>(passes), std::clamp(rest, 0.0f, duration_), false};
}

TweenCore::Step TweenCore::locate(float time) const {
    const int loops = std::max(loops_, 1);
    // A zero-length tween is finished at whatever time it is asked for. With three loops of 2 s,
    // time 5 gives loop 2, position 1.
    if (duration_ <= 0.0f || time >= duration_ * static_cast<float>(loops)) return {loops - 1, duration_, true};
    if (time <= 0.0f) return {0, 0.0f, false};
    const auto loop = std::min(static_cast<std::int64_t>(time / duration_), static_cast<std::int64_t>(loops - 1));
    const float position = std::clamp(time - static_cast<float>(loop) * duration_, 0.0f, duration_);
    return {loop, position, false};
}

void TweenCore::travelTo(std::int64_t loop, float position, bool fireCallbacks) {
    // Without passes to track there is nothing to replay, so the tween jumps straight to the
    // target loop.
    if (!tracksPasses() || loop == loop_) {
        loop_ = loop;
        moveWithin(position, fireCallbacks);
        return;
    }
    const bool forward = loop > loop_;
    if (!fireCallbacks) {
        // Unobserved, crossing to the target loop once leaves every child where it belongs.
        moveWithin(forward ? duration_ : 0.0f, false);
        loop_ = loop;
        enterPass(forward);
        moveWithin(position, false);
        return;
    }
    // Observed, each loop in between is played through so its callbacks fire once per pass.
    while (loop_ != loop && !interrupted()) {
        // Going from loop 0 to 2 finishes loop 0, enters and finishes loop 1, then enters loop 2,
        // where the last move sets the position.
        moveWithin(forward ? duration_ : 0.0f, true);
        if (interrupted()) return;
        loop_ += forward ? 1 : -1;
        position_ = forward ? 0.0f : duration_;
        enterPass(forward);
    }
    if (!interrupted()) moveWithin(position, true);
}

void TweenCore::moveWithin(float position, bool fireCallbacks) {
    // Stored before applying, because a callback run by applyAt() may ask for elapsed().
    position_ = position;
    applyAt(position, fireCallbacks);
}

void TweenCore::gotoLocal(float localTime, bool forward, bool fireCallbacks) {
    if (killed_) return;
    if (targetDead()) {
        killQuietly();
        return;
    }
    const float time = localTime - delay_;
    if (!started_) {
        // Leaves the start values uncaptured until time reaches the tween. A backward move that
        // only touches its start does not start it.
        if (time < 0.0f || (time == 0.0f && !forward)) return;
        start(fireCallbacks);
        if (killed_) return;
    }
    const Step step = locate(time);
    // Compared before travelTo() overwrites the loop and position.
    const bool changed = step.loop != loop_ || step.position != position_;
    const bool reachedEnd = step.finished && !atEnd_;
    // Remembered so that onComplete fires on the move that reaches the end and not on later ones
    // beyond it; moving back clears it.
    atEnd_ = step.finished;
    travelTo(step.loop, step.position, fireCallbacks);
    if (!fireCallbacks || killed_) return;
    if (changed) fire(callbacks.onUpdate, "onUpdate");
    if (reachedEnd && forward && !killed_) fire(callbacks.onComplete, "onComplete");
}

// ---- controls ---------------------------------------------------------------------------------

void TweenCore::finish() {
    // onComplete runs while the tween is still alive. If it kills the tween, the killNow() below
    // returns at once and onKill is not repeated.
    fire(callbacks.onComplete, "onComplete");
    killNow(true);
}

void TweenCore::killNow(bool fireOnKill) {
    if (killed_) return;
    // Set before the hook, so a kill() from inside onKill does nothing.
    killed_ = true;
    pending_ = Command::None;
    killChildren();
    if (fireOnKill) fire(callbacks.onKill, "onKill");
}

void TweenCore::kill(bool complete) {
    if (killed_) return;
    if (targetDead()) {
        killQuietly();
        return;
    }
    // A tween inside a sequence follows the sequence's time; killing it only stops it applying.
    if (!complete || parent_) {
        killNow(true);
        return;
    }
    if (busy_) pending_ = Command::Complete;
    else completeNow();
}

void TweenCore::rewind() {
    if (killed_ || parent_) return;
    if (busy_) pending_ = Command::Rewind;
    else rewindNow();
}

void TweenCore::restart() {
    if (killed_ || parent_) return;
    if (busy_) {
        pending_ = Command::Restart;
        return;
    }
    rewindNow();
    // rewindNow() pauses the tween, so playing is turned on after it, unless a dead target got the
    // tween killed.
    playing_ = !killed_;
}

void TweenCore::completeNow() {
    if (killed_) return;
    if (targetDead()) {
        killQuietly();
        return;
    }
    {
        BusyScope busy(*this);
        // The start values must exist before the end can be applied; onStart is skipped.
        if (!started_) start(false);
        if (killed_) return;
        // An endless tween completes at the end of the loop it is in.
        const std::int64_t last = loops_ < 0 ? loop_ : loops_ - 1;
        travelTo(last, duration_, false);
        if (killed_) return;
        pending_ = Command::None;
        finish();
    }
}

void TweenCore::rewindNow() {
    if (targetDead()) {
        killQuietly();
        return;
    }
    playing_ = false;
    delayElapsed_ = 0.0f;
    // A tween that never started has applied nothing to undo. started_ stays set, so a restart
    // reuses the captured values and does not fire onStart again.
    if (started_) {
        BusyScope busy(*this);
        travelTo(0, 0.0f, false);
        // After the silent move back, lets callbacks fire again on the next run.
        rearm();
    }
    loop_ = 0;
    position_ = 0.0f;
}

void TweenCore::runPending() {
    const Command command = pending_;
    // Emptied before the command runs, so it runs once. There is one slot: a later control
    // replaces an earlier one.
    pending_ = Command::None;
    if (killed_) return;
    switch (command) {
        case Command::None: break;
        case Command::Complete: completeNow(); break;
        case Command::Rewind: rewindNow(); break;
        case Command::Restart:
            rewindNow();
            playing_ = !killed_;
            break;
    }
}

}  // namespace engine::detail
