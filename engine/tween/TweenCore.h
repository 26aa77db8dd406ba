#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class SequenceCore;

/// The timeline every tween and sequence shares: delay, loops, play state, callbacks and target.
/// `loop` counts the loops already finished and `position` is the time inside the current one;
/// subclasses decide what a position means (a value for a tweener, children for a sequence).
///
/// A root tween is driven by update(dt); a tween inside a sequence is placed by gotoLocal().
/// Controls issued from a callback while the tween is being advanced are deferred until the
/// advance returns, so a callback may rewind, restart, complete or kill its own tween.
class TweenCore {
public:
    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    explicit TweenCore(float duration);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings. Relative and from are read when the tween starts (after its delay).
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool from = false;
    Callbacks callbacks;
    const Object* id = nullptr;

    void setTarget(const Object* target);
    /// The target while it lives, null once it has died (or when there is none).
    const Object* target() const;
    bool targetDead() const;
    /// True when `object` is this tween's living target or its id.
    bool belongsTo(const Object* object) const;

    /// Ignored once the delay is over and for a tween inside a sequence (its place is fixed).
    void setDelay(float seconds);
    /// `count` < 0 loops forever, 0 counts as 1. Ignored for a tween inside a sequence.
    void setLoops(int count, LoopType type);
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    float duration() const { return duration_; }
    /// Delay plus every loop: the time a tween takes inside a sequence.
    float span() const;

    void update(float dt);
    void gotoLocal(float localTime, bool forward, bool fireCallbacks);

    void kill(bool complete);
    void killQuietly() { killNow(false); }
    // Pausing, playing, rewinding, restarting and completing a tween inside a sequence do nothing:
    // it follows the sequence's time.
    void pause() {
        if (!parent_) playing_ = false;
    }
    void play() {
        if (!parent_) playing_ = true;
    }
    void rewind();
    void restart();

    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && playing_; }
    bool started() const { return started_; }
    bool nested() const { return parent_ != nullptr; }
    float elapsed(bool includeLoops) const;
    float fullDuration(bool includeLoops) const;

    /// Hands the tween to a sequence, which drives it from then on.
    void adoptInto(SequenceCore& parent);
    /// Makes every callback inside fire again on the next pass.
    virtual void rearm() {}

protected:
    /// Captures start values; runs once, when the tween starts.
    virtual void captureValues() {}
    /// Shows the state at `position` inside the current loop.
    virtual void applyAt(float position, bool fireCallbacks) = 0;
    /// Whether each loop has effects of its own (callbacks), so loops cannot be skipped over.
    virtual bool tracksPasses() const { return false; }
    /// Called after `loop` changed while travelling; atStart tells which end of the loop we are at.
    virtual void enterPass(bool atStart) { (void)atStart; }
    virtual void killChildren() {}

    void setDuration(float seconds) { duration_ = seconds; }
    bool backwardLeg() const { return loopType_ == LoopType::Yoyo && loop_ % 2 != 0; }
    float legProgress(float position) const { return duration_ > 0.0f ? position / duration_ : 1.0f; }
    /// True once killed or when a deferred control waits: whatever is moving should stop.
    bool interrupted() const { return killed_ || pending_ != Command::None; }
    bool isAncestorOrSelf(const TweenCore* other) const;

    static void fire(const std::function<void()>& callback, const char* hook);

private:
    enum class Command { None, Complete, Rewind, Restart };
    struct Step {
        std::int64_t loop;
        float position;
        bool finished;
    };
    class BusyScope;

    void advance(float dt);
    bool consumeDelay(float& dt);
    void start(bool fireCallbacks);
    Step stepBy(float dt) const;
    Step locate(float time) const;
    void travelTo(std::int64_t loop, float position, bool fireCallbacks);
    void moveWithin(float position, bool fireCallbacks);
    void finish();
    void killNow(bool fireOnKill);
    void completeNow();
    void rewindNow();
    void runPending();

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;

    const Object* target_ = nullptr;
    Ref<const Object> targetHandle_;  // tells when the target is gone
    SequenceCore* parent_ = nullptr;

    float delayElapsed_ = 0.0f;
    std::int64_t loop_ = 0;
    float position_ = 0.0f;
    bool started_ = false;
    bool playing_ = true;
    bool killed_ = false;
    bool atEnd_ = false;  // inside a sequence: reached its end, onComplete delivered
    bool busy_ = false;
    Command pending_ = Command::None;
};

}  // namespace engine::detail
