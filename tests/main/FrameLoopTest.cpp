#include "main/FrameLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "tests/support/engine/EngineTest.h"

namespace quenvale {
namespace {

class FrameLoopTest : public testing_support::EngineTest {
protected:
    // SDL's dummy video and its software renderer: a GL driver would only add its own start-up,
    // and the allocations it never frees.
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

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
    bool askedElsewhere = false, onlyPrepared = true;
    const cli::Options options = windowFor(6);
    FrameLoop loop(*world, options, [&] {
        askedElsewhere = askedElsewhere || std::this_thread::get_id() != mainThread;
        const auto* backend = world->service<engine::RenderSystem>().backend();
        onlyPrepared = onlyPrepared && dynamic_cast<const engine::PreparingRenderBackend*>(backend) != nullptr;
        return world->time().frameCount >= 3;
    });
    ASSERT_EQ(loop.run(), 0);
    EXPECT_EQ(world->time().frameCount, 6);
    // Frames 0 to 2 ran on another thread while the window opened, drawn only to make their
    // pictures; frame 2 is then drawn in the window as its first picture, and frames 3 to 5
    // draw themselves.
    EXPECT_TRUE(askedElsewhere);
    EXPECT_TRUE(onlyPrepared);
    EXPECT_EQ(framesDrawn(), 3 + 1 + 3);
    EXPECT_NE(dynamic_cast<const engine::SdlRenderBackend*>(world->service<engine::RenderSystem>().backend()), nullptr);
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
    // Prepared frames up to the limit, the last of them shown, then the two after it.
    EXPECT_EQ(framesDrawn(), FrameLoop::kMaxUnshownFrames + 1 + 2);
}

}  // namespace
}  // namespace quenvale
