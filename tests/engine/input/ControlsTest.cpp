/*
 * Checks how Controls turns keys, pad buttons and sticks into one virtual finger that reaches the
 * game as ordinary pointer input, or into navigation for the UI. Tests feed device events to
 * Controls, step the engine and read the outcome from Input. While the UI claims the keys, a new
 * direction or A press goes to navigation instead, and uiClaims collects those requests in asked.
 * A finger already down keeps its controls to itself.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Controls;
using engine::Input;
using engine::Key;
using engine::NavAction;
using engine::PadAxis;
using engine::PadButton;
using engine::Vec2;
using engine::VirtualFinger;

class ControlsTest : public testing_support::EngineTest {
protected:
    Controls& controls() { return Controls::current(); }
    Input& input() { return Input::current(); }
    float width() const { return static_cast<float>(engine::Screen::width()); }
    /// The UI as Controls sees it: whether it claims the keys, and what it was asked.
    void uiClaims(bool claims) {
        // The claim is captured by value, so changing it takes another uiClaims call.
        controls().setNavigation({[claims] { return claims; }, [this](NavAction a) { asked.push_back(a); }, {}});
    }
    // Grows until a test clears it, so a check after several steps covers all requests since the
    // last clear.
    std::vector<NavAction> asked;
};

/// One way of each device to slide the finger or hold it down.
struct Gesture {
    const char* name;
    // start and stop must undo each other on the same key, button or axis, or the finger would
    // stay down when the test expects a release.
    std::function<void(Controls&)> start;
    std::function<void(Controls&)> stop;
    float direction;  // which way the finger slides: -1, 0 (held in place) or 1
};

TEST_F(ControlsTest, EveryDeviceHoldsAndSlidesTheFingerAsAPointer) {
    const std::vector<Gesture> gestures = {
        {"right arrow", [](Controls& c) { c.keyDown(Key::Right); }, [](Controls& c) { c.keyUp(Key::Right); }, 1.0f},
        {"A key", [](Controls& c) { c.keyDown(Key::A); }, [](Controls& c) { c.keyUp(Key::A); }, -1.0f},
        {"d-pad left", [](Controls& c) { c.padButtonDown(PadButton::DpadLeft); },
         [](Controls& c) { c.padButtonUp(PadButton::DpadLeft); }, -1.0f},
        {"left stick", [](Controls& c) { c.padAxis(PadAxis::LeftX, 0.9f); }, [](Controls& c) { c.padAxis(PadAxis::LeftX, 0.0f); },
         1.0f},
        {"space", [](Controls& c) { c.keyDown(Key::Space); }, [](Controls& c) { c.keyUp(Key::Space); }, 0.0f},
        {"right trigger", [](Controls& c) { c.padAxis(PadAxis::TriggerRight, 1.0f); },
         [](Controls& c) { c.padAxis(PadAxis::TriggerRight, 0.0f); }, 0.0f},
        {"button A", [](Controls& c) { c.padButtonDown(PadButton::A); }, [](Controls& c) { c.padButtonUp(PadButton::A); },
         0.0f},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // Gives each device a fresh engine, so no held key, home or listener carries over from the
        // gesture before.
        restart();
        const Vec2 home{200.0f, 300.0f};
        controls().finger().setHome([home] { return home; });
        std::vector<engine::PointerEvent> seen;
        input().addListener([&](const engine::PointerEvent& e) { seen.push_back(e); });
        g.start(controls());
        step();
        ASSERT_TRUE(input().pointerHeld()) << "down in the frame the key went down";
        EXPECT_TRUE(input().pointerPressedThisFrame());
        EXPECT_EQ(input().pointerPosition(), home) << "the finger lands at its home";
        step(20);
        const float moved = input().pointerPosition().x - home.x;
        // Multiplying by the direction lets one check serve both ways: a slide of -30 with
        // direction -1 gives 30. Keys that only hold must not move the finger at all.
        if (g.direction == 0.0f) EXPECT_EQ(moved, 0.0f);
        else EXPECT_GT(moved * g.direction, 20.0f);
        EXPECT_EQ(input().pointerPosition().y, home.y) << "only sideways";
        g.stop(controls());
        step();
        EXPECT_FALSE(input().pointerHeld());
        EXPECT_TRUE(input().pointerReleasedThisFrame());
        ASSERT_FALSE(seen.empty());
        // Only the ends are compared, since a sliding gesture puts move events between press and
        // release.
        EXPECT_EQ(seen.front().kind, engine::PointerEvent::Kind::Press);
        EXPECT_EQ(seen.back().kind, engine::PointerEvent::Kind::Release);
    }
}

TEST_F(ControlsTest, TheFingerIsNoFasterThanADragAndStaysOnTheScreen) {
    controls().keyDown(Key::Right);
    step();
    const float start = input().pointerPosition().x;
    EXPECT_EQ(start, width() * 0.5f) << "no home: the middle of the screen";
    float last = start, fastest = 0.0f;
    // Twelve frames are enough to get past the ramp, so the largest single step among them is the
    // full speed.
    for (int frame = 0; frame < 12; ++frame) {
        step();
        fastest = std::max(fastest, input().pointerPosition().x - last);
        last = input().pointerPosition().x;
    }
    // The speed is set in screen widths per second; dividing by 60 gives the distance for one
    // frame.
    const float fullSpeed = VirtualFinger::kScreenWidthsPerSecond * width() / 60.0f;
    EXPECT_NEAR(fastest, fullSpeed, 0.01f) << "a full push after the ramp";
    step(60);
    EXPECT_EQ(input().pointerPosition().x, width()) << "held at the edge";
    // The first frames of a push move less, for small corrections.
    controls().keyUp(Key::Right);
    controls().keyDown(Key::Left);
    // After two frames of the new push, the third is measured: it must still move less than 60% of
    // full speed, so reversing starts the ramp again.
    step(2);
    const float before = input().pointerPosition().x;
    step();
    EXPECT_LT(before - input().pointerPosition().x, fullSpeed * 0.6f);
}

TEST_F(ControlsTest, WhileTheUiClaimsThemANewPressNavigatesAndAHeldFingerStillSlides) {
    uiClaims(true);
    controls().keyDown(Key::Right);
    step();
    EXPECT_FALSE(input().pointerHeld()) << "a menu on screen: the press moves the focus";
    EXPECT_EQ(asked, (std::vector<NavAction>{NavAction::Right}));
    controls().keyUp(Key::Right);
    // Space puts the finger down even though the UI claims the keys, and asks for no navigation;
    // the list checked below still holds only the first Right.
    controls().keyDown(Key::Space);  // the finger goes down where the run starts
    step();
    ASSERT_TRUE(input().pointerHeld());
    const float x = input().pointerPosition().x;
    controls().keyDown(Key::Left);
    step(5);
    EXPECT_LT(input().pointerPosition().x, x) << "with the finger down, sideways plays it";
    EXPECT_EQ(asked, (std::vector<NavAction>{NavAction::Right}));
    // The finger stays down as long as one control holds it, so letting go of Space while Left is
    // held releases nothing.
    controls().keyUp(Key::Space);
    step(3);
    EXPECT_TRUE(input().pointerHeld()) << "the held direction keeps the finger until let go";
    controls().keyUp(Key::Left);
    step();
    EXPECT_FALSE(input().pointerHeld());

    asked.clear();
    controls().padButtonDown(PadButton::A);
    controls().keyDown(Key::Escape);
    // The press requests go out in this frame, before the keys are let go, and the matching up
    // requests follow in the next step.
    step();
    controls().padButtonUp(PadButton::A);
    controls().keyUp(Key::Escape);
    step();
    EXPECT_FALSE(input().pointerHeld()) << "A presses the focused control instead of firing";
    EXPECT_EQ(asked, (std::vector<NavAction>{NavAction::SubmitDown, NavAction::BackDown, NavAction::SubmitUp,
                                             NavAction::BackUp}));
}

TEST_F(ControlsTest, AHeldDirectionRepeatsInMenusAfterADelay) {
    uiClaims(true);
    controls().padAxis(PadAxis::LeftY, -0.8f);
    // Frames in which a request arrived. The delay of 0.4 s is 24 frames, so the first repeat is
    // in frame 25. Later ones are 7.2 frames apart, at 32.2, 39.4, 46.6 and 53.8, and come in the
    // next whole frame: 33, 40, 47 and 54.
    std::vector<std::int64_t> frames;
    for (int frame = 1; frame <= 60; ++frame) {
        const std::size_t before = asked.size();
        step();
        if (asked.size() > before) frames.push_back(frame);
    }
    EXPECT_EQ(asked.front(), NavAction::Down) << "the stick down";
    // At once, after 0.4 s, then every 0.12 s (frames of 1/60 s).
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 25, 33, 40, 47, 54}));
    controls().padAxis(PadAxis::LeftY, 0.3f);  // inside the dead zone for the menus
    // Longer than the 24-frame delay, so a direction still counted as held would have repeated by
    // now. Equal sizes also show that no frame brought two requests.
    step(30);
    EXPECT_EQ(asked.size(), frames.size());
}

TEST_F(ControlsTest, AFingerTakenAwayWaitsToBeLetGoAndAForegroundHearsEscAndEnter) {
    controls().keyDown(Key::Space);
    step();
    ASSERT_TRUE(input().pointerHeld());
    input().cancelPointer();  // as a foreground taking the screen does
    step(3);
    EXPECT_FALSE(input().pointerHeld()) << "not pressed again while the key is still down";
    controls().keyUp(Key::Space);
    // Controls has to see a frame with the key up before a new press may put the finger down
    // again.
    step();
    controls().keyDown(Key::Space);
    step();
    EXPECT_TRUE(input().pointerHeld());

    controls().keyDown(Key::Escape);
    // Returns true when a confirming or closing press has come in since the last call, and uses
    // that press up. No engine frame is stepped here.
    EXPECT_TRUE(controls().runSuspendedFrame());
    EXPECT_FALSE(controls().runSuspendedFrame()) << "once per press";
    controls().keyUp(Key::Escape);
    controls().padButtonDown(PadButton::A);
    EXPECT_TRUE(controls().runSuspendedFrame());
    // Clears all held keys and buttons without their up events, including the Space pressed
    // earlier and the pad's A.
    controls().releaseAll();
    controls().runSuspendedFrame();
    EXPECT_FALSE(controls().held(Key::Space));
}

}  // namespace
