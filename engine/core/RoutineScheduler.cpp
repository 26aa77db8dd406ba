/*
 * Drives coroutine routines through two passes per frame, one for end-of-frame waits and one for
 * the rest. A routine runs its first step inside start, then runPhase resumes it whenever ready
 * accepts its stored wait. Stopping a suspended routine destroys its frame at once, while a
 * routine in mid-step is only marked and resume destroys it afterwards. Emptied entries stay in
 * the list until compact removes them outside a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineId RoutineScheduler::start(const Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.release();
    // Ids count up from 1, so 0 tells the caller that an empty routine was not started.
    if (!h) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->root = h;
    task->current = h;
    h.promise().task = task.get();
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    const RoutineId id = ref.id;
    resume(ref);  // the first step runs inside the start call
    return id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) cancel(*t);
    compact();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& t : tasks_)
        if (t->owner == &owner) cancel(*t);
    compact();
}

void RoutineScheduler::stopEverything() {
    for (auto& t : tasks_) cancel(*t);
    compact();
}

std::size_t RoutineScheduler::runningCount() const {
    // Finished or stopped entries can linger until the next compact, so the list's size would
    // count too many.
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                                  [](const auto& t) { return t->root && !t->cancelled; }));
}

void RoutineScheduler::runFramePhase() { runPhase(false); }
void RoutineScheduler::runEndOfFramePhase() { runPhase(true); }

void RoutineScheduler::runPhase(bool endOfFrame) {
    ++iterating_;
    // Routines started during this phase already ran their first step; they wait for the next one.
    const std::size_t count = tasks_.size();
    // Resumed code may start routines and reallocate the vector, hence the index; task itself
    // stays valid because it lives behind a unique_ptr.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.root && !task.cancelled && ready(task, endOfFrame)) resume(task);
    }
    --iterating_;
    compact();
}

bool RoutineScheduler::ready(const RoutineTask& task, bool endOfFrame) const {
    const TimeState& time = Engine::current().time();
    const RoutineWait& w = task.wait;
    switch (w.kind) {
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::None: return !endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame && time.frameCount > w.afterFrame;
        case WaitKind::Seconds: return !endOfFrame && time.frameCount > w.afterFrame && time.time >= w.until;
        // The frame check comes first, so the condition isn't called in the frame the wait began.
        case WaitKind::Until: return !endOfFrame && time.frameCount > w.afterFrame && w.condition && w.condition();
    }
    return false;
}

void RoutineScheduler::resume(RoutineTask& task) {
    // Reset before the step, as doing it afterwards would wipe a wait set during it.
    task.wait = {};
    task.running = true;
    task.current.resume();
    task.running = false;
    if (task.finished || task.cancelled) {
        task.root.destroy();
        task.root = {};
        task.current = {};
    }
}

void RoutineScheduler::cancel(RoutineTask& task) {
    task.cancelled = true;
    // Destroying a coroutine that is not suspended is undefined behaviour.
    if (task.running || !task.root) return;  // a routine stopping itself ends at its next pause
    task.root.destroy();  // nested routines die with the frames that hold them
    task.root = {};
    task.current = {};
}

void RoutineScheduler::compact() {
    if (iterating_ > 0) return;
    std::erase_if(tasks_, [](const auto& t) { return !t->root && !t->running; });
}

}  // namespace engine
