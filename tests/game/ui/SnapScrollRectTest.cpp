#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SnapScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::UiBuilder;
using engine::Vec2;
using quenvale::SnapScrollRect;

/// A 200-wide snap list at the screen centre whose content is `width` wide, its position set by
/// hand between the drag steps.
class SnapScrollRectTest : public ui_test::UiTest {
protected:
    void build(float width) {
        UiBuilder canvas = UiBuilder::canvas("Canvas");
        UiBuilder view = box(canvas, "Snap", {360, 640}, {200, 300});
        view.object().addComponent<SnapScrollRect>();
        UiBuilder content = view.scrollContent(true, false).size({width, 0});
        list = &view.get<SnapScrollRect>();
        contentRect = &content.rect();
        list->SetEndCallBack([this] { ++callbacks; });
        step();
    }
    float x() const { return contentRect->anchoredPosition().x; }
    void place(float at) { contentRect->setAnchoredPosition({at, contentRect->anchoredPosition().y}); }
    /// A drag from content x `from` to `to`, then the snap played out.
    void swipe(float from, float to) {
        engine::PointerEventData event;
        place(from);
        list->OnBeginDrag(event);
        place(to);
        list->OnEndDrag(event);
        stepSeconds(0.5);
    }

    SnapScrollRect* list = nullptr;
    engine::RectTransform* contentRect = nullptr;
    int callbacks = 0;
};

TEST_F(SnapScrollRectTest, DragEndsLandOnThePageTheRulesPick) {
    struct Case {
        float width;
        int index;
        float from, to;
        int expected;
        float rest;
    };
    const Case cases[] = {
        {1000, -1, -200, -260, -2, -400},   // nearest(-1.3) = -1 does not hold back the page turn
        {1000, -1, -200, -710, -4, -800},   // nearest(-3.55) = -4: three pages at once
        {1000, -1, -200, -230, -1, -200},   // exactly 30 springs back
        {1000, -1, -200, -170, -1, -200},   // and so does 30 the other way
        {1000, -4, -800, -900, -4, -800},   // a left swipe on the fifth page stays there
        {1000, 0, 0, 100, 0, 0},            // a right swipe on the first page stays there
        {1000, -3, -600, -250, -1, -200},   // right: max(-2, nearest(-1.25) = -1)
        {1000, 0, 0, -700, -4, -800},       // nearest(-3.5) goes to the even -4
        {1000, 0, 0, -500, -2, -400},       // nearest(-2.5) goes to the even -2
        {1003, -1, -200.6f, -260.6f, -2, -400},  // the drag snap steps by the truncated 200
    };
    for (const Case& c : cases) {
        build(c.width);
        list->Index = c.index;
        callbacks = 0;
        swipe(c.from, c.to);
        const std::string label = std::to_string(c.from) + " -> " + std::to_string(c.to);
        EXPECT_EQ(list->Index, c.expected) << label;
        EXPECT_FLOAT_EQ(x(), c.rest) << label;
        EXPECT_EQ(callbacks, 1) << label;  // once per drag end, a spring-back included
        engine::destroy(&list->gameObject());
        step();
    }
}

TEST_F(SnapScrollRectTest, TheCallbackFiresAtTheStartOfTheSnapAndANewDragRestartsIt) {
    build(1000);
    list->SetIndex(-1);
    callbacks = 0;
    engine::PointerEventData event;
    list->OnBeginDrag(event);
    place(-260);
    list->OnEndDrag(event);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(list->SnapTween().isActive());
    step(3);
    EXPECT_LT(x(), -260.0f);
    EXPECT_GT(x(), -400.0f);
    // Caught mid-snap and swiped back right: the first snap is dropped for the new one.
    list->OnBeginDrag(event);
    place(x() + 100);
    list->OnEndDrag(event);
    stepSeconds(0.5);
    EXPECT_EQ(list->Index, -1);
    EXPECT_FLOAT_EQ(x(), -200.0f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(list->SnapTween().isActive());
}

TEST_F(SnapScrollRectTest, SetIndexJumpsWithTheExactWidthUnclampedAndCallsBack) {
    build(1003);
    list->SetIndex(-1);
    EXPECT_FLOAT_EQ(x(), -1003.0f / 5.0f);
    EXPECT_EQ(callbacks, 1);
    list->SetIndex(-7);  // not clamped
    EXPECT_EQ(list->Index, -7);
    EXPECT_FLOAT_EQ(x(), -7.0f * 1003.0f / 5.0f);
    list->SetEndCallBack(nullptr);
    list->SetIndex(0);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(SnapScrollRectTest, AContentTooNarrowForPagesSnapsHomeWithoutDividingByZero) {
    build(4);  // a page step of 0
    list->Index = -1;
    swipe(0, -100);
    EXPECT_EQ(list->Index, -2);
    EXPECT_EQ(x(), 0.0f);
}

}  // namespace
