#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/Recycler.h"

namespace engine {

struct RoutineTask;

/// A cooperative routine: a coroutine started on a behaviour and resumed once per frame
/// by the engine. Its first step runs inside the start call. `co_await` another Routine
/// to run it as a nested step; `co_await` one of the waits below to pause.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // Routines start many times a second (one per sound a hit makes): frames are recycled.
        static void* operator new(std::size_t size) { return Recycler::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { Recycler::give(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        RoutineTask* task = nullptr;
        bool failed = false;
        Handle parent;  // the routine awaiting this one, resumed when it finishes
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;             // Seconds: game time to reach
    std::int64_t afterFrame = 0;    // the frame in which the wait began
    std::function<bool()> condition;  // Until: resume once this holds
};

/// A pause inside a routine; built by the functions below.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the first frame whose game time is at or past now + seconds (never the same frame).
RoutineAwaiter waitSeconds(float seconds);
/// Resumes in the next frame, after Update.
RoutineAwaiter nextFrame();
/// Resumes after this frame has been rendered.
RoutineAwaiter endOfFrame();
/// Resumes in the first later frame in which `condition` holds.
RoutineAwaiter waitUntil(std::function<bool()> condition);
RoutineAwaiter waitWhile(std::function<bool()> condition);

using RoutineId = std::uint64_t;

}  // namespace engine
