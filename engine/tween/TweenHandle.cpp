/*
 * Turns calls on a weak handle into calls on the shared tween core. Each method locks the weak
 * pointer first; if that yields nothing, queries answer false, 0 or null, and setters and controls
 * return without effect. Ease, id and callbacks are written straight into the core's public
 * fields, while delay, loops, target and play state go through its methods, which can ignore a
 * delay or loop change.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenCore.h"

namespace engine {

// Each call holds the tween alive while it runs: a callback it fires may clear the manager.

bool TweenHandle::isActive() const {
    const auto core = lock();
    // A successful lock is not enough: a killed core can stay in the manager's list until it is
    // swept, so its own flag decides.
    return core && core->isActive();
}

bool TweenHandle::isPlaying() const {
    const auto core = lock();
    return core && core->isPlaying();
}

float TweenHandle::elapsed(bool includeLoops) const {
    const auto core = lock();
    return core ? core->elapsed(includeLoops) : 0.0f;
}

float TweenHandle::duration(bool includeLoops) const {
    const auto core = lock();
    return core ? core->fullDuration(includeLoops) : 0.0f;
}

const Object* TweenHandle::target() const {
    const auto core = lock();
    // A killed core that still locks gives null here, even while its target lives.
    return core && core->isActive() ? core->target() : nullptr;
}

void TweenHandle::kill(bool complete) const {
    if (const auto core = lock()) core->kill(complete);
}

void TweenHandle::setEase(Ease ease) const {
    if (const auto core = lock()) core->ease = ease;
}

void TweenHandle::setDelay(float seconds) const {
    if (const auto core = lock()) core->setDelay(seconds);
}

void TweenHandle::setLoops(int count, LoopType type) const {
    if (const auto core = lock()) core->setLoops(count, type);
}

void TweenHandle::setCallback(Hook hook, std::function<void()> callback) const {
    const auto core = lock();
    if (!core) return;
    // A hook holds one function, so a new one replaces the old and an empty one removes it.
    auto& callbacks = core->callbacks;
    switch (hook) {
        case Hook::Start: callbacks.onStart = std::move(callback); break;
        case Hook::Update: callbacks.onUpdate = std::move(callback); break;
        case Hook::Complete: callbacks.onComplete = std::move(callback); break;
        case Hook::Kill: callbacks.onKill = std::move(callback); break;
    }
}

void TweenHandle::setId(const Object* id) const {
    if (const auto core = lock()) core->id = id;
}

void TweenHandle::setTarget(const Object* target) const {
    if (const auto core = lock()) core->setTarget(target);
}

void TweenHandle::pauseTween() const {
    if (const auto core = lock()) core->pause();
}

void TweenHandle::playTween() const {
    if (const auto core = lock()) core->play();
}

void TweenHandle::rewindTween() const {
    if (const auto core = lock()) core->rewind();
}

void TweenHandle::restartTween() const {
    if (const auto core = lock()) core->restart();
}

}  // namespace engine
