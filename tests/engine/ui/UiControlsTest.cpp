/*
 * Exercises sliders, toggle groups and the event list, partly through their setters and partly
 * through pointer input sent to boxes on a canvas. Boxes are placed by centre and size, and the
 * pointer positions follow from that: a slider 400 wide centred on 360 runs from x = 160 to 560.
 * The tests check both the stored state and what the graphics show for it. The event list test
 * needs neither canvas nor fixture.
 */
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Slider;
using engine::Toggle;
using engine::UiBuilder;
using engine::Vec2;
using ui_test::UiTest;

// The canvas is held by pointer because a plain member would be built along with the fixture,
// before the base SetUp has run.
class UiControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = std::make_unique<UiBuilder>(UiBuilder::canvas("Canvas"));
    }
    std::unique_ptr<UiBuilder> canvas;
};

TEST_F(UiControlsTest, SliderValueDrivesItsFill) {
    UiBuilder b = box(*canvas, "Slider", {360, 640}, {400, 40}).slider(0, 10, 2, Color::rgb8(60, 60, 60), Color::rgb8(0, 200, 0));
    Slider& s = b.get<Slider>();
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax().x, 0.2f);
    // The left edge at 160 plus 0.2 of the 400 width.
    EXPECT_NEAR(s.fillRect->canvasCorners()[2].x, 160 + 80, 1e-3f);

    s.setValue(15);
    EXPECT_EQ(s.value(), 10.0f);
    s.setValue(std::nanf(""));
    EXPECT_EQ(s.value(), 0.0f);
    s.setWholeNumbers(true);
    s.setValue(3.5f);
    EXPECT_EQ(s.value(), 4.0f);
    s.setValue(2.5f);
    EXPECT_EQ(s.value(), 2.0f);  // halves round to even
    // Listeners hear the value as stored, after clamping and rounding, not the one passed in: 15
    // arrives as 10 and 3.5 as 4.
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 4, 2}));
    // Listeners are skipped, but the fill must still move to 5 / 10.
    s.setValueWithoutNotify(5);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax().x, 0.5f);

    // A filled image as the fill shows the value as its fill amount instead.
    auto& fill = s.fillRect->getComponent<engine::UiImage>()->type;
    // The variable is a reference, so this switches the image itself to the filled type. The
    // anchors then open to full size and the amount alone shows the value.
    fill = engine::ImageType::Filled;
    s.setValue(7);
    EXPECT_FLOAT_EQ(s.fillRect->getComponent<engine::UiImage>()->fillAmount, 0.7f);
    EXPECT_EQ(s.fillRect->anchorMax(), (Vec2{1, 1}));
}

TEST_F(UiControlsTest, SliderFollowsThePointerFromTheFirstMove) {
    UiBuilder b = box(*canvas, "Slider", {360, 640}, {400, 40}).slider(0, 1, 0, Color::rgb8(60, 60, 60), Color::rgb8(0, 200, 0));
    Slider& s = b.get<Slider>();
    // The press alone sets the value: 300 / 400 = 0.75.
    press({160 + 300, 640});  // three quarters along
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    moveTo({160 + 303, 640});  // well under the drag threshold, yet it follows
    EXPECT_NEAR(s.value(), 0.7575f, 1e-4f);
    moveTo({1000, 640});
    release({1000, 640});
    EXPECT_EQ(s.value(), 1.0f);

    s.setInteractable(false);
    // On an interactable slider this tap would give 0.25.
    tap({160 + 100, 640});
    EXPECT_EQ(s.value(), 1.0f);
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOn) {
    engine::ToggleGroup& group = canvas->object().addComponent<engine::ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        UiBuilder t = box(*canvas, "Toggle" + std::to_string(i), {160.0f + 200 * i, 640}, {100, 100}).image(nullptr);
        Toggle& toggle = t.with<Toggle>().get<Toggle>();
        // The first toggle is switched on before it joins the group, so the group starts with one
        // on.
        toggle.setIsOnWithoutNotify(i == 0);
        toggle.graphic = &box(t, "Check", {50, 50}, {60, 60}).image(nullptr).get<engine::UiImage>();
        // Without a fade, the check mark's alpha can be read right after a tap.
        toggle.toggleTransition = engine::ToggleTransition::None;
        toggle.setGroup(&group);
        toggles.push_back(&toggle);
    }
    tap({560, 640});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(toggles[0]->graphic->rendererColor().a, 0.0f);
    EXPECT_EQ(toggles[2]->graphic->rendererColor().a, 1.0f);
    tap({560, 640});
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
    group.allowSwitchOff = true;
    tap({560, 640});
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST(UiEventListTest, CallsTheListenersPresentWhenInvoked) {
    engine::UiEvent<int> event;
    std::vector<std::string> calls;
    // Captured by reference, because the id exists only once the second listener has been added,
    // after the first.
    int second = 0;
    event.addListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Removing a listener during the invoke stops it from being called in that same round,
        // while one added meanwhile is not called either. Afterwards "first" and "late" remain,
        // hence the count of 2.
        event.removeListener(second);
        event.addListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.addListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    EXPECT_EQ(event.listenerCount(), 2u);
}

}  // namespace
