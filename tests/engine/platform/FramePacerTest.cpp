#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::nanoseconds;

/// A clock that moves only when the loop works or the pacer sleeps.
struct FakeLoop {
    Clock::time_point now{std::chrono::seconds(100)};
    std::vector<Clock::time_point> wokeAt;
    FramePacer pacer{[this] { return now; },
                     [this](Clock::time_point until) {
                         now = until;
                         wokeAt.push_back(until);
                     }};

    /// One frame that takes `work`, then the pacer's wait.
    void frame(microseconds work, int fps = 60) {
        now += work;
        pacer.endFrame(fps);
    }
};

double nanosBetween(Clock::time_point from, Clock::time_point to) {
    return static_cast<double>(std::chrono::duration_cast<nanoseconds>(to - from).count());
}

TEST(FramePacerTest, FramesEndOnWholeSixtiethsOfASecondWithoutDrift) {
    FakeLoop loop;
    loop.frame(microseconds(0));  // anchors
    const Clock::time_point start = loop.now;
    // Frames as short as a 144 Hz vsync would make them, and up to just under 1/60 s.
    const microseconds works[] = {microseconds(1000), microseconds(6944), microseconds(16000), microseconds(0)};
    for (int i = 0; i < 6000; ++i) loop.frame(works[i % 4]);
    ASSERT_EQ(loop.wokeAt.size(), 6000u) << "every frame shorter than 1/60 s waits";
    // 6000 frames at 60 per second end exactly 100 s after the anchor: no rounding piles up.
    EXPECT_EQ(loop.now - start, std::chrono::seconds(100));
    for (int frame : {1, 2, 3, 59, 60, 61}) {
        const double expected = frame * 1e9 / 60.0;
        EXPECT_NEAR(nanosBetween(start, loop.wokeAt[frame - 1]), expected, 1.0)
            << "frame " << frame;
    }
}

TEST(FramePacerTest, AFrameLateByAWholeFrameStartsAFreshCountInsteadOfRushing) {
    FakeLoop loop;
    loop.frame(microseconds(0));
    loop.frame(microseconds(1000));
    ASSERT_EQ(loop.wokeAt.size(), 1u);
    loop.frame(microseconds(250'000));  // a hitch of a quarter second
    EXPECT_EQ(loop.wokeAt.size(), 1u) << "a late frame does not wait";
    const Clock::time_point afterHitch = loop.now;
    loop.frame(microseconds(1000));
    ASSERT_EQ(loop.wokeAt.size(), 2u) << "the next frame waits again, a full frame after the hitch";
    EXPECT_NEAR(nanosBetween(afterHitch, loop.wokeAt.back()), 1e9 / 60.0, 1.0);

    // Late by less than a frame: the next deadline stays on the old count.
    FakeLoop slightly;
    slightly.frame(microseconds(0));
    const Clock::time_point start = slightly.now;
    slightly.frame(microseconds(20'000));
    slightly.frame(microseconds(1000));
    ASSERT_EQ(slightly.wokeAt.size(), 1u);
    EXPECT_NEAR(nanosBetween(start, slightly.wokeAt.back()), 2e9 / 60.0, 1.0);
}

TEST(FramePacerTest, AnUnsetRateMeansSixtyAndANewRateCountsFromItsFirstFrame) {
    FakeLoop loop;
    loop.frame(microseconds(0), -1);
    const Clock::time_point start = loop.now;
    loop.frame(microseconds(0), -1);
    EXPECT_NEAR(nanosBetween(start, loop.now), 1e9 / 60.0, 1.0);

    loop.frame(microseconds(0), 30);
    const Clock::time_point switched = loop.now;
    loop.frame(microseconds(0), 30);
    EXPECT_NEAR(nanosBetween(switched, loop.now), 1e9 / 30.0, 1.0);
}

}  // namespace
}  // namespace engine
