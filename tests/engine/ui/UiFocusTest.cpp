/*
 * Drives keyboard and gamepad focus in a two-canvas UI and checks which button holds it, what gets
 * pressed and how the ring is drawn. Input goes in through Controls, a step lets the frame act on
 * it, and the result is read back from FocusNavigator. Each button's click listener adds its name
 * to one shared list, so the tests compare the whole click history and not just the last press.
 * The dialog starts inactive, and the tests that need it switch it on.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Controls.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Color;
using engine::Controls;
using engine::FocusNavigator;
using engine::Key;
using engine::PadButton;
using engine::UiBuilder;
using ui_test::UiTest;

/// A menu of three buttons and, over it, a dialog with a dimmed backdrop and two buttons.
class UiFocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        menu = std::make_unique<UiBuilder>(UiBuilder::canvas("Menu"));
        button(*menu, "Left", {160, 300}, {200, 100});
        button(*menu, "Right", {560, 300}, {200, 100});
        button(*menu, "Top", {360, 1000}, {300, 120});  // the largest: the focus starts there
        dialog = std::make_unique<UiBuilder>(UiBuilder::canvas("Dialog"));
        // Puts the dialog above the menu; with the backdrop stretched over the whole canvas, this
        // is what makes the menu's buttons count as covered.
        dialog->get<engine::Canvas>().setSortingOrder(100);
        dialog->child("Backdrop").stretch().image(nullptr, Color::black().withAlpha(0.5f));
        // At 300 x 110 this outsizes the 90 x 90 Close, so it is the dialog's main button and
        // takes the focus when the dialog opens.
        button(*dialog, "Yes", {360, 700}, {300, 110});
        button(*dialog, "Close", {600, 900}, {90, 90});
        dialog->active(false);
    }
    void button(const UiBuilder& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
        Button& made = box(parent, name, at, size).image(nullptr, Color::white()).button().get<Button>();
        // The name is captured by value because the listener runs long after this call has
        // returned.
        made.onClick.addListener([this, name] { clicks.push_back(name); });
        buttons[name] = &made;
    }
    Controls& controls() { return Controls::current(); }
    FocusNavigator& focus() { return FocusNavigator::current(); }
    std::string focused() { return focus().focused() ? focus().focused()->gameObject().name() : "none"; }
    // Holds the key for one frame and releases it in the next, so each call advances two frames
    // and a press that acts on release is complete on return.
    void key(Key k) {
        controls().keyDown(k);
        step();
        controls().keyUp(k);
        step();
    }

    std::unique_ptr<UiBuilder> menu, dialog;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
};

TEST_F(UiFocusTest, TheFocusMovesThroughTheTopDialogsButtonsAndEnterPressesIt) {
    step();
    EXPECT_FALSE(focus().ringShown()) << "no ring before a key is used";
    key(Key::Down);
    EXPECT_EQ(focused(), "Top") << "the first key shows the main control, presses nothing";
    // Left and Right both lie 700 below Top and 200 to the side, so distance alone cannot choose
    // between them.
    key(Key::Down);
    EXPECT_EQ(focused(), "Left") << "the nearest below, the straighter of equals";
    key(Key::Right);
    EXPECT_EQ(focused(), "Right");
    key(Key::Right);
    EXPECT_EQ(focused(), "Right") << "nothing further right";
    key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
    EXPECT_TRUE(focus().ringShown());

    dialog->active(true);
    step();
    EXPECT_EQ(focused(), "Yes") << "the covered menu gives the focus to the dialog's main button";
    std::vector<std::string> order;
    // Close sits at y 900 and Yes at 700, so reading order is Close, then Yes. Starting on Yes,
    // the first Tab wraps round to Close.
    for (int i = 0; i < 3; ++i) {
        key(Key::Tab);
        order.push_back(focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Close", "Yes", "Close"})) << "only the dialog's, in reading order";
    key(Key::Up);
    EXPECT_EQ(focused(), "Close");
    // Press and release are stepped separately, unlike in key(), to show that the press alone
    // leaves the click list as it was.
    controls().padButtonDown(PadButton::A);
    step();
    EXPECT_TRUE(clicks.size() == 1) << "the click comes with the release, as under a finger";
    controls().padButtonUp(PadButton::A);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Close"}));

    // A faded or non-interactable control is skipped.
    buttons["Close"]->setInteractable(false);
    step();
    EXPECT_EQ(focused(), "Yes");
    // The group is on the dialog's root, so its zero alpha fades both buttons at once and leaves
    // no control that can take the focus.
    dialog->object().addComponent<engine::CanvasGroup>().alpha = 0.0f;
    step();
    EXPECT_EQ(focused(), "none") << "the menu is still covered by the invisible backdrop";

    controls().pointerDeviceUsed();
    step();
    EXPECT_FALSE(focus().ringShown()) << "the mouse hides the ring";
}

TEST_F(UiFocusTest, EscPressesTheEscapeTargetWhereThereIsOne) {
    Button* target = nullptr;
    // The lambda captures the local by reference, so assigning target later changes the answer
    // without registering again. A null answer means there is nothing to press.
    focus().setEscapeTarget([&target] { return target; });
    dialog->active(true);
    step();
    key(Key::Escape);
    EXPECT_TRUE(clicks.empty()) << "no way out set: nothing";
    target = buttons["Close"];
    controls().padButtonDown(PadButton::B);
    step();
    controls().padButtonUp(PadButton::B);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
    // Left is interactable but lies under the backdrop, so only being covered can stop this press.
    target = buttons["Left"];
    key(Key::Escape);
    EXPECT_EQ(clicks.size(), 1u) << "a control the dialog covers is not pressed";
    EXPECT_FALSE(engine::Input::current().pointerHeld());
}

TEST_F(UiFocusTest, TheRingIsDrawnAroundTheFocusedControl) {
    auto recording = std::make_unique<ui_test::RecordingBackend>();
    // The reference is taken before the move, since the render system owns the backend afterwards.
    ui_test::RecordingBackend& drawn = *recording;
    auto& render = world->service<engine::RenderSystem>();
    render.setBackend(std::move(recording));
    step();
    render.renderFrame();
    const std::size_t withoutRing = drawn.draws.size();
    key(Key::Down);
    ASSERT_EQ(focused(), "Top");
    render.renderFrame();
    ASSERT_EQ(drawn.draws.size(), withoutRing + 8) << "eight pieces: four corners and four sides";
    // Around the button (centre 360, 1000 of a 300 x 120 box, screen y down in backend pixels).
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    // The ring's pieces follow the draws counted without it, so everything from index withoutRing
    // on belongs to the ring.
    for (std::size_t i = withoutRing; i < drawn.draws.size(); ++i)
        for (const engine::Vertex& v : drawn.draws[i].vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
    // The button spans x 210 to 510 and y 940 to 1060, which is rows 220 to 340 counted from the
    // top. The ring must reach past all four edges yet be less than 80 wider than the button.
    EXPECT_LT(left, 210.0f);
    EXPECT_GT(right, 510.0f);
    EXPECT_LT(top, 1280.0f - 1060.0f);
    EXPECT_GT(bottom, 1280.0f - 940.0f);
    EXPECT_LT(right - left, 300.0f + 80.0f) << "close around it";
}

}  // namespace
