/*
 * Times frames from an anchor on an injected clock. endFrame counts the frames since that anchor
 * and sleeps until the count's deadline, and it moves the anchor to the present when the rate
 * changes or the following deadline has passed too.
 */
#include "engine/platform/FramePacer.h"

#include <cmath>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

FramePacer::FramePacer(Now now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::anchor(Clock::time_point at, int framesPerSecond) {
    anchor_ = at;
    framesSinceAnchor_ = 0;
    framesPerSecond_ = framesPerSecond;
}

// Needs a rate set by anchor(), since framesPerSecond_ starts at 0. At 60 per second, 90 frames
// give the anchor plus 1.5 s.
FramePacer::Clock::time_point FramePacer::deadline(std::int64_t frames) const {
    const double seconds = static_cast<double>(frames) / static_cast<double>(framesPerSecond_);
    return anchor_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void FramePacer::endFrame(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFramesPerSecond;
    const Clock::time_point now = now_();
    if (rate != framesPerSecond_) {
        anchor(now, rate);  // the first frame, or a new rate: its frames count from here
        return;
    }
    const Clock::time_point due = deadline(++framesSinceAnchor_);
    // When late by less than a frame, neither branch runs: the anchor stays, so the next wait is
    // shorter and wins the time back.
    if (now < due) {
        sleepUntil_(due);
    } else if (now >= deadline(framesSinceAnchor_ + 1)) {
        anchor(now, rate);
    }
}

}  // namespace engine
