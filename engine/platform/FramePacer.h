#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// Keeps a loop to a frame rate by waiting, after each frame, for the next deadline on a steady
/// clock. Deadlines are whole frames from one anchor, so rounding never adds up to drift; a loop
/// that falls a whole frame behind (a hitch, a dragged window, a suspended game) re-anchors at
/// once instead of rushing through catch-up frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;
    static constexpr int kDefaultFramesPerSecond = 60;

    /// The clock and the wait are injectable for tests.
    FramePacer();
    FramePacer(Now now, SleepUntil sleepUntil);

    /// Called once per frame, after presenting it: waits for the frame's deadline at
    /// `framesPerSecond` (kDefaultFramesPerSecond when not positive).
    void endFrame(int framesPerSecond);

private:
    void anchor(Clock::time_point at, int framesPerSecond);
    Clock::time_point deadline(std::int64_t frames) const;

    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point anchor_{};
    std::int64_t framesSinceAnchor_ = 0;
    int framesPerSecond_ = 0;  // 0 until the first frame
};

}  // namespace engine
