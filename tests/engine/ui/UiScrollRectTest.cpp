#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ScrollRect;
using engine::UiBuilder;
using engine::Vec2;
using ui_test::UiTest;

/// A 400 × 400 vertical scroll view at the screen centre over a 1200-unit-tall content, with a
/// button across the top of the content.
class UiScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UiBuilder canvas = UiBuilder::canvas("Canvas");
        UiBuilder view = box(canvas, "Scroll", {360, 640}, {400, 400});
        UiBuilder content = view.scrollContent(false, true).size({0, 1200});
        content.child("Row").anchor({0.5f, 1}).position({0, -200}).size({300, 100}).image(nullptr).button([this] { ++clicks; });
        scroll = &view.get<ScrollRect>();
        contentRect = &content.rect();
        scroll->onValueChanged.addListener([this](Vec2 p) { changes.push_back(p); });
    }
    float y() const { return contentRect->anchoredPosition().y; }
    /// Drags from the view's centre by `dy` in steps of `stepPixels` a frame, then lets go.
    void flick(float dy, float stepPixels) {
        const Vec2 start{360, 640};
        press(start);
        const int steps = static_cast<int>(std::abs(dy) / stepPixels);
        for (int i = 1; i <= steps; ++i) moveTo(start + Vec2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
        release(start + Vec2{0, dy});
    }

    ScrollRect* scroll = nullptr;
    engine::RectTransform* contentRect = nullptr;
    int clicks = 0;
    std::vector<Vec2> changes;
};

TEST_F(UiScrollRectTest, DragMovesTheContentThenItGlidesAndSlows) {
    const Vec2 start{360, 640};
    press(start);  // on the button: a drag takes the press away from it
    for (int i = 1; i <= 10; ++i) moveTo(start + Vec2{0, 20.0f * i});
    // The drag began at the first move past the threshold (20 up), so the content is 180 up.
    EXPECT_NEAR(y(), 180.0f, 1e-3f);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_GT(scroll->velocity().y, 500.0f);
    release(start + Vec2{0, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());

    float last = y(), lastStep = INFINITY;
    for (int frame = 0; frame < 20; ++frame) {
        step();
        const float moved = y() - last;
        EXPECT_GT(moved, 0.0f) << "still gliding at frame " << frame;
        EXPECT_LT(moved, lastStep) << "slowing at frame " << frame;
        last = y();
        lastStep = moved;
    }
    stepSeconds(6.0);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
    const float rest = y();
    EXPECT_GT(rest, last);
    EXPECT_LE(rest, 800.0f);  // never past the bottom of the content
    step();
    EXPECT_EQ(y(), rest);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1.0f - rest / 800.0f, 1e-4f);
}

TEST_F(UiScrollRectTest, TapOnContentClicksWithoutScrolling) {
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(y(), 0.0f);
}

TEST_F(UiScrollRectTest, ElasticContentResistsAndReturnsInsideTheView) {
    press({360, 640});
    for (int i = 1; i <= 10; ++i) moveTo({360, 640.0f - 20.0f * i});  // pulling the top down into view
    const float stretched = y();
    EXPECT_LT(stretched, -20.0f);
    EXPECT_GT(stretched, -180.0f);  // follows the pointer less than all the way
    release({360, 440});
    float previous = y();
    for (int frame = 0; frame < 60; ++frame) {
        step();
        EXPECT_GE(y(), previous - 1e-3f) << "heads back without turning";
        EXPECT_LE(y(), 1e-3f) << "and without overshooting";
        previous = y();
    }
    EXPECT_NEAR(y(), 0.0f, 0.5f);
    stepSeconds(1.0);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtItsEdges) {
    scroll->movementType = engine::MovementType::Clamped;
    flick(-200, 20);
    stepSeconds(1.0);
    EXPECT_EQ(y(), 0.0f);
    flick(1000, 50);
    stepSeconds(3.0);
    EXPECT_NEAR(y(), 800.0f, 1e-3f);
}

TEST_F(UiScrollRectTest, NormalizedPositionMapsTheScrollRange) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // showing the top
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 800.0f, 1e-3f);
    scroll->setNormalizedPosition({0.0f, 0.25f});
    EXPECT_NEAR(y(), 600.0f, 1e-3f);
    step();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-4f);

    // A content shorter than the view counts as the view's size: nowhere to scroll.
    contentRect->setSizeDelta({0, 300});
    scroll->setVerticalNormalizedPosition(0.0f);
    step();
    EXPECT_NEAR(scroll->contentBounds().height, 400.0f, 1e-3f);
}

TEST_F(UiScrollRectTest, StopMovementEndsAGlide) {
    flick(200, 20);
    step(3);
    ASSERT_GT(scroll->velocity().y, 0.0f);
    scroll->stopMovement();
    const float at = y();
    step(5);
    EXPECT_EQ(y(), at);
}

}  // namespace
