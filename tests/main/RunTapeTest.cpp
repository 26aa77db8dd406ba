/*
 * Checks the two tapes that can drive a run, without any file being read back: a replayer that
 * feeds recorded deltas and input events into the frame loop, and a recorder that collects them
 * from a live world. In both, an event carries the number of the frame it comes before or in,
 * counted from 1. Deltas are kept as runs, each a count of frames and the delta they share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "main/FrameLoop.h"
#include "main/RunRecorder.h"
#include "main/RunReplayer.h"
#include "tests/support/engine/EngineTest.h"

namespace quenvale {
namespace {

using Kind = replay::InputEvent::Kind;

/// Notes the pauses and the pointer presses with the frame they came in.
struct Hooks : engine::Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override {
        // A pause arrives between frames, so it is named after the frame about to begin: with one
        // frame begun it reads `pause before 2`.
        seen.push_back((paused ? "pause before " : "resume before ") + std::to_string(engine::Engine::current().framesBegun() + 1));
    }
    void Update() override {
        if (engine::Input::current().pointerPressedThisFrame())
            seen.push_back("press in " + std::to_string(engine::Engine::current().framesBegun()));
    }
};

class RunTapeTest : public testing_support::EngineTest {};

TEST_F(RunTapeTest, AReplayRunsItsFramesWithTheirDeltasPausesAndPresses) {
    replay::Recording recording;
    recording.deltas = {{2, 0.1f}, {3, 0.05f}};
    recording.events = {{2, Kind::Pause}, {3, Kind::Press, 5.0f, 6.0f}, {4, Kind::Resume}};
    RunReplayer replayer(recording);
    auto& hooks = engine::GameObject::create("Hooks").addComponent<Hooks>();
    replayer.attach(*world);
    cli::Options options;
    options.headless = true;
    options.frames = 100;  // the replay's own length wins
    FrameLoop loop(*world, options);
    loop.setTape(&replayer);
    ASSERT_EQ(loop.run(), 0);
    // Two frames of 0.1 and three of 0.05 make 5 frames and 0.35 seconds, whatever the 100 in the
    // options says.
    EXPECT_EQ(world->framesBegun(), 5);
    EXPECT_NEAR(world->time().frameTime, 0.35, 1e-6);
    // The application quit ends the run after its last frame.
    EXPECT_EQ(hooks.seen, (std::vector<std::string>{"pause before 2", "press in 3", "resume before 4"}));
}

TEST_F(RunTapeTest, ARecordingNotesDeltasInRunsAndPausesForTheNextFrame) {
    RunRecorder recorder("unused.qvr", {});
    recorder.attach(*world);
    for (const float delta : {0.1f, 0.1f, 0.2f, 0.1f}) {
        // Two frames have begun, so the pause is noted for frame 3; the press one turn later is
        // noted for frame 4.
        if (world->framesBegun() == 2) recorder.windowPaused(*world, true);
        if (world->framesBegun() == 3) engine::Input::current().press({7.0f, 8.0f});
        world->runFrame(recorder.beforeFrame(*world, delta));
    }
    // Only neighbours are merged: the last 0.1 follows a 0.2 and starts a run of its own.
    EXPECT_EQ(recorder.recording().deltas, (std::vector<replay::DeltaRun>{{2, 0.1f}, {1, 0.2f}, {1, 0.1f}}));
    EXPECT_EQ(recorder.recording().events,
              (std::vector<replay::InputEvent>{{3, Kind::Pause}, {4, Kind::Press, 7.0f, 8.0f}}));
}

}  // namespace
}  // namespace quenvale
