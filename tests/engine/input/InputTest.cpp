#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using engine::Vec2;
using testing_support::EngineTest;

/// What a behaviour sees of the pointer in each Update.
struct Watcher : engine::Behaviour {
    std::vector<std::string> seen;
    void Update() override {
        const Input& in = Input::current();
        std::string s = in.pointerHeld() ? "held" : "up";
        if (in.pointerPressedThisFrame()) s += "+pressed";
        if (in.pointerReleasedThisFrame()) s += "+released";
        s += "@" + std::to_string(static_cast<int>(in.pointerPosition().x));
        seen.push_back(s);
    }
};

class InputTest : public EngineTest {};

TEST_F(InputTest, ScriptedPointerStepsApplyAtTheStartOfTheirFrame) {
    auto& watcher = engine::GameObject::create("Watcher").addComponent<Watcher>();
    Input::current().playScript({
        {2, -1.0, {PointerEvent::Kind::Press, {10, 5}}},
        {3, -1.0, {PointerEvent::Kind::Move, {30, 5}}},
        {-1, 4.5 / 60.0, {PointerEvent::Kind::Release, {40, 5}}},  // game time reaches it at frame 5
        {6, -1.0, {PointerEvent::Kind::Press, {50, 5}}},
        {6, -1.0, {PointerEvent::Kind::Release, {60, 5}}},  // a tap inside one frame
    });
    step(6);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"up@0", "held+pressed@10", "held@30", "held@30",
                                                      "up+released@40", "up+pressed+released@60"}));
    EXPECT_TRUE(Input::current().scriptFinished());
}

TEST_F(InputTest, QueuedEventsWaitForTheNextFrameAndReachListeners) {
    std::vector<PointerEvent::Kind> heard;
    Input::current().addListener([&](const PointerEvent& e) { heard.push_back(e.kind); });
    Input::current().press({1, 2});
    EXPECT_FALSE(Input::current().pointerHeld());
    step();
    EXPECT_TRUE(Input::current().pointerHeld());
    EXPECT_EQ(Input::current().pointerPosition(), (Vec2{1, 2}));
    Input::current().release({1, 2});
    step();
    EXPECT_EQ(heard, (std::vector<PointerEvent::Kind>{PointerEvent::Kind::Press, PointerEvent::Kind::Release}));
}

}  // namespace
