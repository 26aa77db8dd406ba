#include <cmath>
#include <string>
#include <vector>
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::PagedScrollSnap;
using engine::UiBuilder;
using engine::Vec2;
using ui_test::UiTest;

constexpr float kPage = 400.0f;

/// A 400-wide paged list of five pages at the screen centre; events are logged as "start" and
/// "end N".
class UiPagedScrollSnapTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UiBuilder canvas = UiBuilder::canvas("Canvas");
        UiBuilder view = box(canvas, "List", {360, 640}, {kPage, 300});
        UiBuilder content = view.scrollContent(true, false);
        for (int i = 0; i < 5; ++i) content.child("Page" + std::to_string(i)).anchors({0, 0}, {0, 1}).image(nullptr);
        snap = &view.object().addComponent<PagedScrollSnap>();
        snap->startingPage = startingPage();
        snap->pageWidth = pageWidth();
        snap->onSelectionChangeStart.addListener([this] { events.push_back("start"); });
        snap->onSelectionChangeEnd.addListener([this](int page) { events.push_back("end " + std::to_string(page)); });
        contentRect = &content.rect();
        step();
    }
    virtual int startingPage() const { return 0; }
    virtual float pageWidth() const { return 0.0f; }
    float x() const { return contentRect->anchoredPosition().x; }
    float restX(int page) const {
        const float w = snap->pageStep();
        return -(static_cast<float>(page) * w + w * 0.5f);
    }
    /// Drags from the list's centre by `dx` (past the 20-unit drag threshold, which the content
    /// does not follow) in `frames` equal moves, then lets go and waits for the list to rest.
    void drag(float dx, int frames) {
        const Vec2 start{360, 640};
        press(start);
        for (int i = 1; i <= frames; ++i) moveTo(start + Vec2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
        release(start + Vec2{dx, 0});
        stepSeconds(1.0);
    }

    PagedScrollSnap* snap = nullptr;
    engine::RectTransform* contentRect = nullptr;
    std::vector<std::string> events;
};

TEST_F(UiPagedScrollSnapTest, LaysThePagesOutSideBySideAndRestsOnTheStartingPage) {
    EXPECT_EQ(snap->pageCount(), 5);
    EXPECT_EQ(snap->pageStep(), kPage);
    EXPECT_EQ(snap->scrollRect()->movementType, engine::MovementType::Elastic);  // keeps its edge stretch
    const std::vector<engine::GameObject*> pages = snap->pageObjects();
    ASSERT_EQ(pages.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pages[i]->transform().localPosition().x, i * kPage) << i;
        EXPECT_FLOAT_EQ(engine::RectTransform::of(*pages[i]).size().x, kPage) << i;
    }
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_EQ(snap->currentPageObject(), pages[0]);
    // The current page's centre is at the viewport's centre.
    EXPECT_FLOAT_EQ(snap->contentLocalPosition().x + pages[0]->transform().localPosition().x + kPage * 0.5f, 0.0f);
    EXPECT_TRUE(events.empty());
}

class UiPagedScrollSnapFromPage2 : public UiPagedScrollSnapTest {
protected:
    int startingPage() const override { return 2; }
};

TEST_F(UiPagedScrollSnapFromPage2, SlowDragsSnapToTheNearestPageFromEitherSide) {
    struct Case {
        float dx;  // pointer travel; the content follows all but the first 20 units
        int page;
    };
    // Slow drags (5 units a frame, well under the fling speed): under half a page springs back,
    // over half a page lands on the neighbour, either way.
    const Case cases[] = {{-(20 + 180), 2}, {-(20 + 220), 3}, {20 + 180, 2}, {20 + 220, 1}, {-(20 + 620), 4}};
    for (const Case& c : cases) {
        snap->goToPage(2, false);
        events.clear();
        drag(c.dx, static_cast<int>(std::abs(c.dx) / 5));
        EXPECT_EQ(snap->currentPage(), c.page) << c.dx;
        EXPECT_FLOAT_EQ(x(), restX(c.page)) << c.dx;
        EXPECT_EQ(events, (std::vector<std::string>{"start", "end " + std::to_string(c.page)})) << c.dx;
        EXPECT_FALSE(snap->moving());
    }
}

TEST_F(UiPagedScrollSnapFromPage2, AFlingTurnsAPageEvenWhenShort) {
    // The content moves 100 units in two frames: far from half a page, but fast.
    drag(-150, 3);
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_FLOAT_EQ(x(), restX(3));
    drag(150, 3);
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 3", "start", "end 2"}));
}

TEST_F(UiPagedScrollSnapTest, DragsPastTheEndsComeBackToTheEndPages) {
    const Vec2 start{360, 640};
    press(start);
    for (int i = 1; i <= 20; ++i) moveTo(start + Vec2{20.0f * i, 0});
    EXPECT_LT(x() - restX(0), 380.0f * 0.75f) << "the first page resists being pulled past";
    release(start + Vec2{400, 0});
    stepSeconds(1.0);
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_FLOAT_EQ(x(), restX(0));
    snap->goToPage(4, false);
    drag(-(20 + 3000), 300);
    EXPECT_EQ(snap->currentPage(), 4);
    EXPECT_FLOAT_EQ(x(), restX(4));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 0", "start", "end 4"}));
}

/// Pages half the view wide: the neighbours show beside the current page.
class UiPagedScrollSnapNarrow : public UiPagedScrollSnapTest {
protected:
    float pageWidth() const override { return kPage / 2; }
};

TEST_F(UiPagedScrollSnapNarrow, EndPagesRestCentredWithTheirNeighboursShowing) {
    EXPECT_EQ(snap->scrollRect()->movementType, engine::MovementType::Unrestricted);
    EXPECT_FLOAT_EQ(x(), -100.0f);  // the first page centred, empty room on its left
    drag(-(20 + 120), 28);         // past half a page: the next one
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_FLOAT_EQ(x(), -300.0f);
    drag(20 + 500, 100);  // far past the first page, slowly
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_FLOAT_EQ(x(), -100.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 1", "start", "end 0"}));
}

TEST_F(UiPagedScrollSnapTest, NextAndPreviousGlideAndReportTheirPage) {
    snap->nextPage();
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(snap->currentPage(), 1);  // the page it heads for
    step();
    EXPECT_LT(x(), restX(0));
    EXPECT_GT(x(), restX(1));
    std::vector<float> reported;
    snap->scrollRect()->onValueChanged.addListener([&](Vec2) { reported.push_back(x()); });
    for (int frame = 0; frame < 60 && events.size() < 2; ++frame) step();
    EXPECT_FLOAT_EQ(x(), restX(1));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 1"}));
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back(), restX(1)) << "the scroll view reports the glide's last step in its frame";

    snap->previousPage();
    snap->previousPage();  // still gliding: one start, one end, clamped at the first page
    stepSeconds(1.0);
    EXPECT_EQ(snap->currentPage(), 0);
    EXPECT_FLOAT_EQ(x(), restX(0));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 1", "start", "end 0"}));
}

TEST_F(UiPagedScrollSnapTest, AJumpMovesAtOnceWithoutEventsAndOutOfRangePagesClamp) {
    snap->goToPage(3, false);
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_FLOAT_EQ(x(), restX(3));
    EXPECT_EQ(snap->currentPageObject(), snap->pageObjects()[3]);
    snap->setCurrentPage(99);
    snap->updateLayout();
    EXPECT_EQ(snap->currentPage(), 4);
    EXPECT_FLOAT_EQ(x(), restX(4));
    snap->setCurrentPage(-5);
    EXPECT_EQ(snap->currentPage(), 0);
    step();
    EXPECT_TRUE(events.empty());

    snap->goToPage(3);
    step(2);
    snap->goToPage(1, false);  // cuts the glide short: its end comes now, on the new page
    EXPECT_FLOAT_EQ(x(), restX(1));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 1"}));
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(x(), restX(1));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UiPagedScrollSnapTest, PutAwayMidGlideItRestsOnItsPageAndSaysSo) {
    snap->goToPage(3);
    step(2);
    snap->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(x(), restX(3));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end 3"}));
    EXPECT_FALSE(snap->moving());
}

using UiPagedScrollSnapStart = UiTest;

TEST_F(UiPagedScrollSnapStart, APageChosenBeforeTheFirstFrameIsKept) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder view = canvas.child("List").size({kPage, 300});
    UiBuilder content = view.scrollContent(true, false);
    for (int i = 0; i < 3; ++i) content.child("Page" + std::to_string(i)).anchors({0, 0}, {0, 1});
    auto& snap = view.object().addComponent<PagedScrollSnap>();
    snap.startingPage = 1;
    snap.setCurrentPage(2);
    step();
    EXPECT_EQ(snap.currentPage(), 2);
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition().x, -(2 * kPage + kPage * 0.5f));
}

}  // namespace
