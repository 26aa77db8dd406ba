/*
 * Checks in which frame routines, the engine's coroutines, pause, resume and end. The coroutines
 * here write text@frame into their Host's marks or count passes in a caller's variable, and the
 * tests compare the result exactly. startRoutine runs the body at once up to its first wait, so
 * the opening mark carries the frame of the call. Tests that compare frame numbers step once
 * first, so that their routine starts in frame 1.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Routine;
using testing_support::EngineTest;

struct Host : engine::Behaviour {
    std::vector<std::string> marks;
    void mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }
};

class RoutineTest : public EngineTest {
protected:
    // Creates the Host on first use, so a test can step or restart the engine before the object
    // exists. After restart() a test must clear host_, or this would hand back an object of the
    // earlier world.
    Host& host() {
        if (!host_) host_ = &GameObject::create("Host").addComponent<Host>();
        return *host_;
    }
    Host* host_ = nullptr;
};

Routine waitThenMark(Host& h, float seconds) {
    h.mark("start");
    co_await engine::waitSeconds(seconds);
    h.mark("resumed");
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameAtOrPastItsEnd) {
    struct Case {
        float seconds;
        std::int64_t resumeFrame;  // started during frame 1, at game time 1/60 s
    };
    // A 0.5 s wait started at 1/60 s ends at 31/60 s, so it resumes in frame 31; 1.5 s ends at
    // 91/60 s, frame 91. A zero wait still costs one frame.
    const Case cases[] = {{0.0f, 2}, {1.0f / 60.0f, 2}, {0.5f, 31}, {1.5f, 91}};
    for (const Case& c : cases) {
        restart();
        host_ = nullptr;
        step();
        host().startRoutine(waitThenMark(host(), c.seconds));
        // Frame 1 has already run, so this goes three frames past the resume, where a second
        // resume would leave an extra mark.
        step(static_cast<int>(c.resumeFrame) + 2);
        EXPECT_EQ(host().marks, (std::vector<std::string>{"start@1", "resumed@" + std::to_string(c.resumeFrame)}))
            << "wait of " << c.seconds << " s";
    }
}

Routine frames(Host& h) {
    h.mark("a");
    co_await engine::nextFrame();
    h.mark("b");
    co_await engine::endOfFrame();
    h.mark("c");
    co_await engine::endOfFrame();
    h.mark("d");
}

// In frame 2 the nextFrame wait resumes before LateUpdate and the endOfFrame wait after it. The
// second endOfFrame is awaited at the end of frame 2, so it lasts until the end of frame 3.
TEST_F(RoutineTest, FrameAndEndOfFrameWaits) {
    struct Late : engine::Behaviour {
        Host* h = nullptr;
        void LateUpdate() override { h->mark("late"); }
    };
    step();
    host().gameObject().addComponent<Late>().h = &host();
    host().startRoutine(frames(host()));
    step(3);
    EXPECT_EQ(host().marks, (std::vector<std::string>{"a@1", "b@2", "late@2", "c@2", "late@3", "d@3", "late@4"}));
}

// The flag is held by reference across the pauses, so the caller's variable must outlive the
// routine.
Routine untilFlag(Host& h, const bool& flag) {
    co_await engine::waitUntil([&] { return flag; });
    h.mark("flag");
}

TEST_F(RoutineTest, WaitUntilChecksEachLaterFrame) {
    bool flag = true;  // already true: still resumes a frame later, never inside the start call
    step();
    host().startRoutine(untilFlag(host(), flag));
    EXPECT_TRUE(host().marks.empty());
    step();
    EXPECT_EQ(host().marks, (std::vector<std::string>{"flag@2"}));

    flag = false;
    // Started in frame 2: the checks in frames 3 to 7 see false, and frame 8 is the first to see
    // true.
    host().startRoutine(untilFlag(host(), flag));
    step(5);
    flag = true;
    step();
    EXPECT_EQ(host().marks.back(), "flag@8");
}

Routine inner(Host& h) {
    h.mark("inner");
    co_await engine::nextFrame();
    h.mark("inner done");
}

Routine outer(Host& h) {
    co_await inner(h);
    h.mark("outer");
}

// The nested routine starts inside the same startRoutine call, and the outer one goes on in the
// very frame in which the inner one ends, with no extra frame lost.
TEST_F(RoutineTest, AwaitingARoutineRunsItAsANestedStep) {
    step();
    host().startRoutine(outer(host()));
    step(2);
    EXPECT_EQ(host().marks, (std::vector<std::string>{"inner@1", "inner done@2", "outer@2"}));
}

// Counts one tick inside startRoutine and one for each frame resumed after that, so ticks shows
// exactly how long the routine stayed alive.
Routine forever(Host& h, int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::nextFrame();
    }
    h.mark("never");
}

// One tick at the start and three frames give 4. Stopping or deactivating between frames allows no
// further tick, while a destroyed object gets one more frame and reaches 5.
TEST_F(RoutineTest, StoppingEndsRoutinesAndDeactivationOrDestroyStopsThem) {
    struct Stopper {
        const char* how;
        void (*act)(Host&);
        int ticksAfter;  // a destroyed object's routines run until the frame's deferred destroy
    };
    const Stopper stoppers[] = {
        {"stopAllRoutines", [](Host& h) { h.stopAllRoutines(); }, 4},
        {"deactivate", [](Host& h) { h.gameObject().setActive(false); }, 4},
        {"deactivate parent", [](Host& h) {
             auto& parent = GameObject::create("Parent");
             h.transform().setParent(&parent.transform());
             parent.setActive(false);
         }, 4},
        {"destroy", [](Host& h) { engine::destroy(h.gameObject()); }, 5},
    };
    for (const Stopper& s : stoppers) {
        restart();
        host_ = nullptr;
        int ticks = 0;
        host().startRoutine(forever(host(), ticks));
        step(3);
        EXPECT_EQ(ticks, 4) << s.how;
        s.act(host());
        step(3);
        EXPECT_EQ(ticks, s.ticksAfter) << s.how;
        EXPECT_EQ(world->routines().runningCount(), 0u) << s.how;
    }
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
    int ticks = 0;
    host().startRoutine(forever(host(), ticks));
    // Unlike deactivating the object, this leaves the routine running: one tick at the start plus
    // two frames make 3.
    host().setEnabled(false);
    step(2);
    EXPECT_EQ(ticks, 3);
}

Routine selfStopping(Host& h) {
    h.mark("before");
    h.stopAllRoutines();  // a routine stopping itself finishes its current step
    h.mark("after");
    co_await engine::nextFrame();
    h.mark("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextPause) {
    step();
    host().startRoutine(selfStopping(host()));
    step(2);
    EXPECT_EQ(host().marks, (std::vector<std::string>{"before@1", "after@1"}));
}

Routine restarter(Host& h, int depth);

// Stops itself and starts its successor in the same step. The successor runs to its first wait
// inside startRoutine, so run1 is marked before the old routine goes on. At depth 2 the chain
// ends.
Routine restarter(Host& h, int depth) {
    h.mark("run" + std::to_string(depth));
    co_await engine::nextFrame();
    if (depth < 2) {
        h.stopAllRoutines();
        h.startRoutine(restarter(h, depth + 1));
        h.mark("old goes on" + std::to_string(depth));
    }
}

TEST_F(RoutineTest, StopAllThenStartFromInsideARoutineKeepsOnlyTheNewOne) {
    step();
    host().startRoutine(restarter(host(), 0));
    step(3);
    EXPECT_EQ(host().marks, (std::vector<std::string>{"run0@1", "run1@2", "old goes on0@2", "run2@3",
                                                      "old goes on1@3"}));
}

Routine throwing(Host& h) {
    // Pausing first makes the exception come out while the engine resumes the routine, not inside
    // startRoutine.
    co_await engine::nextFrame();
    throw std::runtime_error("broken step");
    h.mark("never");
}

Routine awaitsThrowing(Host& h) {
    co_await throwing(h);
    h.mark("never after failing child");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineChainOnly) {
    step();
    host().startRoutine(awaitsThrowing(host()));
    int ticks = 0;
    host().startRoutine(forever(host(), ticks));
    step(3);
    EXPECT_TRUE(host().marks.empty());
    EXPECT_EQ(ticks, 4);
}

// The refused start returns id 0, and ticks stays 0 because calling the coroutine function alone
// does not run its body.
TEST_F(RoutineTest, InactiveBehaviourCannotStartRoutines) {
    host().gameObject().setActive(false);
    int ticks = 0;
    EXPECT_EQ(host().startRoutine(forever(host(), ticks)), 0u);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
