#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/platform/Foreground.h"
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

std::string describe(std::int64_t frame, const PointerEvent& e) {
    static constexpr const char* kKinds[] = {"press", "move", "release"};
    return std::to_string(frame) + " " + kKinds[static_cast<int>(e.kind)] + (e.cancelled ? "(cancelled)" : "") + "@" +
           std::to_string(static_cast<int>(e.position.x));
}

/// Holds the screen from the next frame on and notes the pointer events it is given.
class NotingForeground final : public engine::Foreground {
public:
    NotingForeground(engine::Engine& world, std::vector<std::string>& seen) : world_(world), seen_(seen) {}
    void frame(float, std::span<const PointerEvent> events) override {
        for (const PointerEvent& e : events) seen_.push_back("foreground " + describe(world_.framesBegun(), e));
    }
    void draw(engine::RenderContext&) override {}
    bool closed() const override { return isClosed; }
    bool isClosed = false;

private:
    engine::Engine& world_;
    std::vector<std::string>& seen_;
};

/// Eight frames of a player's pointer (or none), with a foreground holding the screen from frame
/// 3 to 6: what the game's listeners and the foreground saw.
std::vector<std::string> playEightFrames(engine::Engine& world, bool player) {
    std::vector<std::string> seen;
    Input& input = world.service<Input>();
    input.addListener([&](const PointerEvent& e) { seen.push_back("game " + describe(world.framesBegun(), e)); });
    auto foreground = std::make_shared<NotingForeground>(world, seen);
    for (int frame = 1; frame <= 8; ++frame) {
        if (player && frame == 1) input.press({10, 0});
        if (player && frame == 2) input.move({20, 0});
        if (frame == 3) engine::ForegroundHost::current().open(foreground);
        if (player && frame == 5) {
            input.press({30, 0});
            input.release({30, 0});
        }
        if (frame == 7) foreground->isClosed = true;
        if (player && frame == 8) input.press({40, 0});
        world.runFrame(1.0f / 60.0f);
    }
    return seen;
}

TEST_F(InputTest, ATappedRunPlaysBackTheSame) {
    std::vector<engine::FramedPointerEvent> tape;
    Input::current().setTap([&tape](const engine::FramedPointerEvent& e) { tape.push_back(e); });
    const std::vector<std::string> recorded = playEightFrames(*world, true);
    // The release that lets go of the pointer when the foreground takes the screen is the
    // engine's own: a playback makes it again, so it is not on the tape.
    EXPECT_EQ(recorded, (std::vector<std::string>{"game 1 press@10", "game 2 move@20", "game 3 release(cancelled)@20",
                                                  "foreground 5 press@30", "foreground 5 release@30", "game 8 press@40"}));
    ASSERT_EQ(tape.size(), 5u);
    EXPECT_EQ(tape[2], (engine::FramedPointerEvent{5, {PointerEvent::Kind::Press, {30, 0}}}));

    restart();
    Input::current().playBack(tape);
    EXPECT_EQ(playEightFrames(*world, false), recorded);
    EXPECT_EQ(Input::current().playbackLeft(), 0u);
}

}  // namespace
