#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class Tween;
class Sequence;
namespace detail {
class TweenCore;
}

/// What every tween and sequence handle reads and does. A handle is weak and cheap to copy; once
/// its tween is gone (completed, killed, cleared) every call does nothing and isActive() is false.
class TweenHandle {
public:
    TweenHandle() = default;

    bool isActive() const;
    /// Active and not paused (a tween waiting out its delay is playing).
    bool isPlaying() const;
    /// Seconds played, delay excluded; across all loops unless `includeLoops` is false.
    float elapsed(bool includeLoops = true) const;
    /// Seconds of one loop, or of all loops (infinite when endless) with `includeLoops`.
    float duration(bool includeLoops = true) const;
    /// The object the tween animates; null when it has none or once it has died.
    const Object* target() const;

    /// Stops the tween. With `complete` it first jumps to its end value (an endless tween to the
    /// end of its current loop) and runs onComplete; a sequence skips its inner callbacks then.
    void kill(bool complete = false) const;
    void complete() const { kill(true); }

    /// Both name the same tween (two empty handles are equal too).
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
    }

protected:
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> lock() const { return core_.lock(); }

    enum class Hook { Start, Update, Complete, Kill };
    void setEase(Ease ease) const;
    void setDelay(float seconds) const;
    void setLoops(int count, LoopType type) const;
    void setCallback(Hook hook, std::function<void()> callback) const;
    void setId(const Object* id) const;
    void setTarget(const Object* target) const;
    void pauseTween() const;
    void playTween() const;
    void rewindTween() const;
    void restartTween() const;

private:
    friend class Tween;
    friend class Sequence;
    std::weak_ptr<detail::TweenCore> core_;
};

/// The chainable settings and controls, returning the handle's own type.
/// Delay, from and relative take effect when the tween starts; the rest at once.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::target;

    Self& ease(Ease curve) {
        setEase(curve);
        return self();
    }
    /// Seconds to wait before the first loop; start values are captured after it.
    Self& delay(float seconds) {
        setDelay(seconds);
        return self();
    }
    /// `count` loops (-1: endless) of the given type.
    Self& loops(int count, LoopType type = LoopType::Restart) {
        setLoops(count, type);
        return self();
    }
    Self& onStart(std::function<void()> fn) { return hook(Hook::Start, std::move(fn)); }
    Self& onUpdate(std::function<void()> fn) { return hook(Hook::Update, std::move(fn)); }
    /// Runs once at the very end (never for an endless tween, unless completed by a call).
    Self& onComplete(std::function<void()> fn) { return hook(Hook::Complete, std::move(fn)); }
    Self& onKill(std::function<void()> fn) { return hook(Hook::Kill, std::move(fn)); }
    /// An extra identifier for killTweensOf and friends.
    Self& id(const Object* identifier) {
        setId(identifier);
        return self();
    }
    /// The tween dies, silently, with this object, and never touches it once it is dead.
    Self& target(const Object* object) {
        setTarget(object);
        return self();
    }

    Self& pause() {
        pauseTween();
        return self();
    }
    Self& play() {
        playTween();
        return self();
    }
    /// Back to the start values and the delay, paused.
    Self& rewind() {
        rewindTween();
        return self();
    }
    /// Rewinds and plays again (the start values captured at the first start stay).
    Self& restart() {
        restartTween();
        return self();
    }

protected:
    TweenSettings() = default;
    using TweenHandle::TweenHandle;

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& hook(Hook which, std::function<void()> fn) {
        setCallback(which, std::move(fn));
        return self();
    }
};

}  // namespace engine
