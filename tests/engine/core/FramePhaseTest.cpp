/*
 * Pins down the order of work inside one engine frame. One test has phase callbacks, behaviours, a
 * coroutine, a scene builder and a destroyed object write to a single log, and compares the whole
 * frame with the expected lines. The other takes a snapshot of the systems' visible state in each
 * phase and looks for the first phase in which a value differs. It relies on what the first one
 * shows: a phase's callback runs after the engine's own work of that phase.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::FramePhase;
using engine::Time;
using engine::Vec2;
using Log = std::vector<std::string>;

// In the order a frame is expected to run them. StepStart to Contacts repeat for each fixed step
// of the frame; the others run once.
constexpr FramePhase kAllPhases[] = {
    FramePhase::Platform, FramePhase::Input,      FramePhase::Hover,      FramePhase::SceneSwap,
    FramePhase::StepStart, FramePhase::FixedUpdate, FramePhase::Physics,  FramePhase::Contacts,
    FramePhase::Update,   FramePhase::Routines,   FramePhase::Tweens,     FramePhase::LateUpdate,
    FramePhase::Skeletons, FramePhase::Audio,     FramePhase::Render,     FramePhase::EndOfFrame,
    FramePhase::Destroys,
};

class FramePhaseTest : public testing_support::EngineTest {};

/// Notes the engine's own work of a frame in the shared log, and destroys `doomed` in Update.
struct Hooks : engine::Behaviour {
    // Must be set before the first frame, since the hooks write through it without a null check.
    Log* log = nullptr;
    engine::Ref<engine::GameObject> doomed;
    void FixedUpdate() override { log->push_back("behaviour FixedUpdate"); }
    void Update() override {
        log->push_back("behaviour Update");
        // An empty handle tests false, so frames before the test sets it pass by. destroy() only
        // marks the object here; its OnDestroy line comes after EndOfFrame in the same frame.
        if (doomed) engine::destroy(*doomed);
        doomed.reset();
    }
    void LateUpdate() override { log->push_back("behaviour LateUpdate"); }
};

struct Doomed : engine::Component {
    Log* log = nullptr;
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

// The coroutine holds only a reference to `log`, so the log has to outlive it. Resumed at the head
// of Routines in the next frame, it waits again and finishes at the head of EndOfFrame in that
// same frame.
engine::Routine nextFrameThenEndOfFrame(Log& log) {
    co_await engine::nextFrame();
    log.push_back("routine");
    co_await engine::endOfFrame();
    log.push_back("end-of-frame routine");
}

TEST_F(FramePhaseTest, EveryPhaseRunsInTableOrderWithTheEnginesOwnWorkAtItsHead) {
    Log log;
    // Registered last phase first: the table decides the order, not registration.
    for (auto it = std::rbegin(kAllPhases); it != std::rend(kAllPhases); ++it) {
        const FramePhase phase = *it;
        world->onPhase(phase, [&log, phase] { log.push_back(std::string(engine::phaseName(phase))); });
    }
    engine::SceneRegistry::add("PhaseTestScene", [&log] { log.push_back("scene built"); });
    auto& hooks = engine::GameObject::create("Hooks").addComponent<Hooks>();
    auto& doomed = engine::GameObject::create("Doomed").addComponent<Doomed>();
    // The measured frame swaps scenes before Update, and both objects must still be there
    // afterwards to log their lines.
    world->keepAcrossSceneLoads(hooks.gameObject());
    world->keepAcrossSceneLoads(doomed.gameObject());
    hooks.log = &log;
    doomed.log = &log;
    step();  // Start is behind it
    // Set up only after the warm-up step, so that the destroy, the routine and the scene load all
    // fall into the measured frame. Clearing the log then drops the warm-up's own lines.
    hooks.doomed = &doomed.gameObject();
    hooks.startRoutine(nextFrameThenEndOfFrame(log));
    world->loadSceneAsync("PhaseTestScene");
    log.clear();

    // step() left 1/60 s over, less than a fixed step of 0.02 s. Adding 0.04 s gives about 0.0567
    // s, enough for two steps but not for a third at 0.06 s.
    world->runFrame(0.04f);  // two fixed steps
    const Log fixedStep = {"StepStart", "behaviour FixedUpdate", "FixedUpdate", "Physics", "Contacts"};
    Log expected = {"Platform", "Input", "Hover", "scene built", "SceneSwap"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    const Log rest = {"behaviour Update", "Update", "routine", "Routines", "Tweens", "behaviour LateUpdate",
                      "LateUpdate", "Skeletons", "Audio", "Render", "end-of-frame routine",
                      "EndOfFrame", "OnDestroy", "Destroys"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(log, expected);
}

/// What each system changes when it runs.
struct Observed {
    bool pointerHeld = false;
    bool overUi = false;
    std::int64_t physicsSteps = 0;
    float tweened = 0.0f;
    float armRotation = 0.0f;
    long framesDrawn = 0;
};

struct FirstUseCase {
    const char* name;
    std::vector<std::function<void(engine::Engine&)>> uses;
};

// Listed in the order their phases run, so that walking the list backwards gives the opposite
// order of first use.
const std::vector<std::function<void(engine::Engine&)>> kSystemsInPhaseOrder = {
    [](engine::Engine& e) { e.service<engine::Input>(); },
    [](engine::Engine& e) { e.service<engine::EventSystem>(); },
    [](engine::Engine& e) { e.service<engine::PhysicsWorld>(); },
    [](engine::Engine& e) { e.service<engine::TweenManager>(); },
    [](engine::Engine& e) { e.service<engine::SkeletonSystem>(); },
    [](engine::Engine& e) { e.service<engine::AudioSystem>(); },
    [](engine::Engine& e) { e.service<engine::RenderSystem>(); },
};

TEST_F(FramePhaseTest, EachSystemRunsInItsOwnPhaseWhicheverWasUsedFirst) {
    const FirstUseCase cases[] = {
        {"in phase order", kSystemsInPhaseOrder},
        {"in reverse", {kSystemsInPhaseOrder.rbegin(), kSystemsInPhaseOrder.rend()}},
    };
    constexpr Vec2 kPointer{100, 100};
    for (const FirstUseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, or the systems used in the case before would already exist.
        // `world` is read after this call, when it refers to the new engine.
        restart();
        for (const auto& use : c.uses) use(*world);
        float tweened = 0.0f;
        engine::tween::to([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 1.0f);
        auto& skeleton = engine::GameObject::create("Arm").addComponent<engine::SkeletonAnimation>(skeleton_test::armData());
        skeleton.state().setAnimation(0, "swing", false);
        const auto observe = [&] {
            return Observed{engine::Input::current().pointerHeld(),
                            engine::EventSystem::isPointerOverUI(),
                            engine::PhysicsWorld::current().stepCount(),
                            tweened,
                            skeleton.skeleton().findBone("arm")->rotation,
                            world->service<engine::RenderSystem>().framesDrawn()};
        };
        // For each observed value, the first phase of the frame that saw it change.
        std::vector<std::pair<FramePhase, Observed>> seen;
        // The phase that ran a system is the first to show its change: with the tween, entries up
        // to Routines hold the old value and the Tweens entry the new one. `phase` is captured by
        // value because the callback outlives the loop variable.
        for (FramePhase phase : kAllPhases) world->onPhase(phase, [&, phase] { seen.emplace_back(phase, observe()); });
        // `before` is passed in because the two frames need baselines of their own. A value that
        // stayed the same gives "never", which fails the check with a readable message.
        const auto changedAt = [&](const Observed& before, auto field) -> std::string {
            for (const auto& [phase, now] : seen)
                if (field(now) != field(before)) return std::string(engine::phaseName(phase));
            return "never";
        };

        engine::Input::current().press(kPointer);  // over no UI yet
        // Taken after press(): if the press took effect at once, the baseline would already hold
        // it and no phase would show a change.
        Observed before = observe();
        world->runFrame(Time::kFixedDeltaTime);  // one fixed step
        EXPECT_EQ(changedAt(before, [](const Observed& o) { return o.pointerHeld; }), "Input");
        EXPECT_EQ(changedAt(before, [](const Observed& o) { return o.physicsSteps; }), "Physics");
        EXPECT_EQ(changedAt(before, [](const Observed& o) { return o.tweened; }), "Tweens");
        EXPECT_EQ(changedAt(before, [](const Observed& o) { return o.armRotation; }), "Skeletons");
        EXPECT_EQ(changedAt(before, [](const Observed& o) { return o.framesDrawn; }), "Render");

        // UI appearing under the still pointer is found by the hover refresh.
        engine::UiBuilder canvas = engine::UiBuilder::canvas("Canvas");
        canvas.child("Under").anchor({0, 0}).position(kPointer).size({50, 50}).image(nullptr);
        // The records and the baseline start again, so only changes of the second frame count.
        seen.clear();
        before = observe();
        world->runFrame(Time::kFixedDeltaTime);
        EXPECT_EQ(changedAt(before, [](const Observed& o) { return o.overUi; }), "Hover");
    }
}

}  // namespace
