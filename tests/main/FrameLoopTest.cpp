#include "main/FrameLoop.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/engine/EngineTest.h"

namespace quenvale {
namespace {

class FrameLoopTest : public testing_support::EngineTest {
protected:
    cli::Options windowFor(int frames) const {
        cli::Options options;
        options.frames = frames;
        options.width = 90;
        options.height = 160;
        return options;
    }
    long framesDrawn() { return world->service<engine::RenderSystem>().framesDrawn(); }
};

TEST_F(FrameLoopTest, AWindowShowsNothingBeforeTheFirstScreenAndThenShowsItFirst) {
    const std::thread::id mainThread = std::this_thread::get_id();
    bool askedElsewhere = false;
    const cli::Options options = windowFor(6);
    FrameLoop loop(*world, options, [&] {
        askedElsewhere = askedElsewhere || std::this_thread::get_id() != mainThread;
        return world->time().frameCount >= 3;
    });
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(world->time().frameCount, 6);
    // Frames 0 to 2 ran undrawn while the window opened; frame 2 is then drawn as the first
    // picture, and frames 3 to 5 draw themselves.
    EXPECT_EQ(framesDrawn(), 4);
    EXPECT_TRUE(askedElsewhere);
}

TEST_F(FrameLoopTest, WithoutAFirstScreenToWaitForEveryFrameIsShown) {
    const cli::Options options = windowFor(4);
    FrameLoop loop(*world, options);
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(framesDrawn(), 4);
}

TEST_F(FrameLoopTest, AFirstScreenThatNeverComesIsNotWaitedForLong) {
    const cli::Options options = windowFor(FrameLoop::kMaxUnshownFrames + 2);
    FrameLoop loop(*world, options, [] { return false; });
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(framesDrawn(), 3);  // the last unshown frame, then the two after it
}

}  // namespace
}  // namespace quenvale
