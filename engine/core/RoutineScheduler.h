#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

struct RoutineTask {
    static void* operator new(std::size_t size) { return Recycler::take(size); }
    static void operator delete(void* task, std::size_t size) noexcept { Recycler::give(task, size); }

    RoutineId id = 0;
    const Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // innermost running routine of the nested chain
    RoutineWait wait;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

/// Owns the running routines and resumes them at their places in the frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineId start(const Behaviour& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Behaviour& owner);
    void stopEverything();

    /// Resumes routines whose seconds, next-frame or condition wait is over.
    void runFramePhase();
    /// Resumes routines waiting for the end of the frame.
    void runEndOfFramePhase();
    std::size_t runningCount() const;

private:
    void runPhase(bool endOfFrame);
    bool ready(const RoutineTask& task, bool endOfFrame) const;
    void resume(RoutineTask& task);
    void cancel(RoutineTask& task);
    void compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine
