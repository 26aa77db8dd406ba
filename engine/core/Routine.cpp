/*
 * Links nested routines into a chain and records in the shared RoutineTask which one runs and what
 * it waits for. Awaiting a routine passes control to the child, and its final suspend passes
 * control back to the parent. A wait leaves its conditions in the task and suspends.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine::~Routine() {
    // Empty after a move or release(), so the frame has one owner to destroy it.
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.parent = awaiting;
    if (child.task) child.task->current = handle_;
    // Returning the handle resumes the child at once without growing the stack.
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.failed) {  // the whole chain ends with the failing step
        // The parent is not resumed after a failure; the cancelled flag marks the task instead.
        if (p.task) p.task->cancelled = true;
        return std::noop_coroutine();
    }
    if (p.parent) {
        if (p.task) p.task->current = p.parent;
        return p.parent;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on, as it would after a failing frame hook.
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
    // Set before the final suspend, where FinalAwaiter reads it to choose between ending the task
    // and resuming the parent.
    failed = true;
}

void RoutineAwaiter::await_suspend(Routine::Handle h) noexcept {
    if (RoutineTask* task = h.promise().task) task->wait = std::move(wait);
}

namespace {
RoutineAwaiter makeWait(WaitKind kind) {
    RoutineAwaiter a;
    a.wait.kind = kind;
    a.wait.afterFrame = Engine::exists() ? Engine::current().time().frameCount : 0;
    return a;
}
}  // namespace

RoutineAwaiter waitSeconds(float seconds) {
    RoutineAwaiter a = makeWait(WaitKind::Seconds);
    const double now = Engine::exists() ? Engine::current().time().time : 0.0;
    // Counted from this call, not from the co_await: waitSeconds(2) made at game time 10 gives 12.
    a.wait.until = now + static_cast<double>(seconds);
    return a;
}

RoutineAwaiter nextFrame() { return makeWait(WaitKind::NextFrame); }

RoutineAwaiter endOfFrame() { return makeWait(WaitKind::EndOfFrame); }

RoutineAwaiter waitUntil(std::function<bool()> condition) {
    RoutineAwaiter a = makeWait(WaitKind::Until);
    a.wait.condition = std::move(condition);
    return a;
}

RoutineAwaiter waitWhile(std::function<bool()> condition) {
    return waitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
