/*
 * Checks where rects end up from their anchors, pivot, anchored position and size delta, and that
 * these stay in step with the plain transform. Expected corners are worked out by hand in canvas
 * units, counted from the bottom-left of a canvas that is 1280 high, and compared with what the
 * rect reports. Later tests change one thing, such as the screen, the parent's size or the parent
 * itself, and check which values are kept and which are laid out again.
 */
#include "engine/core/Template.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::RectTransform;
using engine::UiBuilder;
using engine::Vec2;
using ui_test::UiTest;

class UiRectTransformTest : public UiTest {};

// Compares per axis with a small tolerance, as the layout is float arithmetic; the text tells the
// many calls apart when one fails.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(UiRectTransformTest, AnchorsAndPivotsPlaceRectsAtTwoScreenSizes) {
    struct Case {
        const char* name;
        // The size is the span between the anchors plus sizeDelta, and the pivot sits at the
        // anchored offset from the anchors. Stretched both ways, a delta of -40 gives a width of W
        // - 40, so the rect runs from 20 to W - 20.
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Expected bottom-left and top-right in canvas units, for a canvas W wide.
        Vec2 (*bottomLeft)(float W);
        Vec2 (*topRight)(float W);
    };
    const Case cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
         [](float W) { return Vec2{W / 2 - 50, 615}; }, [](float W) { return Vec2{W / 2 + 50, 665}; }},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100},
         [](float) { return Vec2{20, 1150}; }, [](float) { return Vec2{220, 1250}; }},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 40}, {80, 60},
         [](float W) { return Vec2{W - 90, 40}; }, [](float W) { return Vec2{W - 10, 100}; }},
        {"centre anchor, corner pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100},
         [](float W) { return Vec2{W / 2 - 100, 540}; }, [](float W) { return Vec2{W / 2, 640}; }},
        {"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100},
         [](float) { return Vec2{20, 50}; }, [](float W) { return Vec2{W - 20, 1230}; }},
        {"stretched along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 150},
         [](float) { return Vec2{10, 1120}; }, [](float W) { return Vec2{W - 10, 1270}; }},
        {"stretched up the left", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {120, -200},
         [](float) { return Vec2{30, 100}; }, [](float) { return Vec2{150, 1180}; }},
        {"part of the parent", {0.25f, 0.25f}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0},
         [](float W) { return Vec2{W / 4, 320}; }, [](float W) { return Vec2{3 * W / 4, 640}; }},
    };
    struct ScreenSize {
        int w, h;
        float canvasWidth, scale;
    };
    // The second screen is scaled by 1.5, so its canvas is 1440 / 1.5 = 960 wide and 1920 / 1.5 =
    // 1280 high. The height is the same on both, which is why the expected corners depend on W
    // alone.
    for (const ScreenSize screen : {ScreenSize{720, 1280, 720, 1.0f}, ScreenSize{1440, 1920, 960, 1.5f}}) {
        restart();
        engine::Screen::setSize(screen.w, screen.h);
        UiBuilder canvas = UiBuilder::canvas("Canvas");
        EXPECT_NEAR(canvas.get<engine::Canvas>().size().x, screen.canvasWidth, 1e-3f);
        for (const Case& c : cases) {
            RectTransform& rt = canvas.child(c.name).rect();
            rt.setAnchors(c.anchorMin, c.anchorMax);
            rt.setPivot(c.pivot);
            rt.setAnchoredPosition(c.anchored);
            rt.setSizeDelta(c.sizeDelta);
            const std::string what = std::string(c.name) + " at " + std::to_string(screen.w);
            const Vec2 bl = c.bottomLeft(screen.canvasWidth), tr = c.topRight(screen.canvasWidth);
            const auto inCanvas = rt.canvasCorners();  // bottom-left, top-left, top-right, bottom-right
            expectNear(inCanvas[0], bl, what);
            expectNear(inCanvas[1], {bl.x, tr.y}, what);
            expectNear(inCanvas[2], tr, what);
            expectNear(inCanvas[3], {tr.x, bl.y}, what);
            const auto onScreen = rt.worldCorners();
            // Screen corners are the canvas corners times the scale: at 1.5, a corner at (20, 50)
            // lands on pixel (30, 75).
            expectNear(onScreen[0], bl * screen.scale, what);
            expectNear(onScreen[2], tr * screen.scale, what);
            // The local rect is measured from the pivot.
            const engine::Rect local = rt.rect();
            // The lower corner lies pivot times size before the origin: a 100 x 50 rect with a
            // central pivot starts at (-50, -25), and one with pivot (1, 1) lies wholly on the
            // negative side.
            expectNear(local.min(), -Vec2::scale(c.pivot, tr - bl), what);
            expectNear(rt.size(), tr - bl, what);
        }
    }
}

TEST_F(UiRectTransformTest, AnchoredPositionAndLocalPositionFollowEachOther) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    RectTransform& rt = canvas.child("Corner").anchor({0, 1}).pivot({0, 1}).size({100, 100}).rect();
    engine::Transform& t = rt.transform();

    rt.setAnchoredPosition({20, -30});
    // The canvas's top-left corner is (-360, 640) from its centre, and adding (20, -30) gives
    // this.
    expectNear(t.localPosition(), {-340, 610}, "the canvas's pivot is its centre");

    t.setLocalPosition({-300, 600});  // as a tween or game code would
    // The same sum in reverse: -300 + 360 = 60 and 600 - 640 = -40.
    expectNear(rt.anchoredPosition(), {60, -40}, "adopted from the transform");

    // A wider screen moves the top-left corner; the anchored position stays.
    engine::Screen::setSize(1440, 1920);
    step();
    expectNear(rt.anchoredPosition(), {60, -40}, "after the resize");
    // The canvas is now 960 wide, so its left edge is at -480 and -480 + 60 = -420. The height in
    // canvas units has not changed, so y stays at 600.
    expectNear(t.localPosition(), {-420, 600}, "re-laid at the new corner");
    expectNear(rt.worldCorners()[1], Vec2{60, 1240} * 1.5f, "top-left corner on screen");
}

TEST_F(UiRectTransformTest, ParentResizeRelaysChildrenAtOnce) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder panel = canvas.child("Panel").size({400, 300});
    RectTransform& badge = panel.child("Badge").anchor({1, 1}).pivot({1, 1}).position({-10, -10}).size({50, 50}).rect();
    RectTransform& fill = panel.child("Fill").stretch(5, 5, 5, 5).rect();
    // The panel's top-right corner is (200, 150) from its centre, less 10 on each axis.
    expectNear(badge.transform().localPosition(), {190, 140}, "before");

    // No step follows, so the children must already be laid out again when this call returns.
    panel.rect().setSizeDelta({600, 300});
    expectNear(badge.transform().localPosition(), {290, 140}, "the top-right corner moved right");
    expectNear(badge.anchoredPosition(), {-10, -10}, "kept");
    // Insets of 5 on each side take 10 off both 600 and 300.
    expectNear(fill.size(), {590, 290}, "stretched with the parent");
}

TEST_F(UiRectTransformTest, ReparentingKeepsAnchoredOrWorldPositionAsAsked) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder left = canvas.child("Left").anchor({0, 0}).pivot({0, 0}).size({300, 300});
    UiBuilder right = canvas.child("Right").anchor({1, 1}).pivot({1, 1}).size({200, 200});
    RectTransform& item = left.child("Item").anchor({0, 1}).pivot({0, 1}).position({10, -10}).size({50, 50}).rect();

    // With false the anchored values are kept and measured from the new parent, so the item jumps
    // on screen to Right's top-left corner, (520, 1280).
    item.transform().setParent(&right.object().transform(), false);
    expectNear(item.anchoredPosition(), {10, -10}, "kept local values");
    expectNear(item.canvasCorners()[1], {720 - 200 + 10, 1280 - 10}, "at the new parent's top-left");

    const Vec2 before = item.worldCorners()[0];
    // With true the place on screen is kept and the anchored position is recomputed instead.
    item.transform().setParent(&left.object().transform(), true);
    expectNear(item.worldCorners()[0], before, "kept its place on screen");
    // The item's top-left is at (530, 1270) and Left's is at (0, 300), so the offset is (530,
    // 970), well outside its parent.
    expectNear(item.anchoredPosition(), {720 - 200 + 10, -(300 - (1280 - 10))}, "measured from the new anchor");
}

TEST_F(UiRectTransformTest, TemplateInstancesKeepTheirLayoutUnderAParent) {
    engine::Template prefab("Row", [](engine::GameObject& root) {
        // The layout is given relative to a parent the template does not know; the instance must
        // resolve it against the one it is created under.
        UiBuilder(root).anchor({0, 1}).pivot({0, 1}).position({15, -25}).size({120, 40});
    });
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder list = canvas.child("List").anchor({0, 0}).pivot({0, 0}).size({400, 600});
    engine::GameObject& row = world->instantiate(prefab, &list.object().transform());
    RectTransform& rt = *row.getComponent<RectTransform>();
    expectNear(rt.anchoredPosition(), {15, -25}, "as built");
    // The list's top-left is at (0, 600), and adding (15, -25) gives (15, 575).
    expectNear(rt.canvasCorners()[1], {15, 575}, "at the list's top-left");
}

TEST_F(UiRectTransformTest, EdgeInsetsAndOffsets) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder panel = canvas.child("Panel").anchor({0, 0}).pivot({0, 0}).size({400, 200});
    RectTransform& bar = panel.child("Bar").rect();
    bar.setInsetAndSizeFromParentEdge(engine::RectEdge::Top, 10, 30);
    // Each call fixes one axis only, so both are needed. Top with inset 10 and size 30 in a panel
    // 200 high gives y 160 to 190; Left gives x 20 to 120.
    bar.setInsetAndSizeFromParentEdge(engine::RectEdge::Left, 20, 100);
    expectNear(bar.canvasCorners()[0], {20, 160}, "bottom-left");
    expectNear(bar.canvasCorners()[2], {120, 190}, "top-right");

    // The insets go left, bottom, right, top. The last two show up negative in offsetMax because
    // it is measured from the top-right anchor.
    RectTransform& inset = panel.child("Inset").stretch(10, 20, 30, 40).rect();
    expectNear(inset.offsetMin(), {10, 20}, "offsetMin");
    expectNear(inset.offsetMax(), {-30, -40}, "offsetMax");
    expectNear(inset.canvasCorners()[0], {10, 20}, "bottom-left");
    expectNear(inset.canvasCorners()[2], {370, 160}, "top-right");

    inset.setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 100);
    // The anchors still span the panel's 400 width, so the size delta has to make up the
    // difference, 100 - 400 = -300; the height stays at 200 - 20 - 40.
    expectNear(inset.size(), {100, 140}, "width set, height kept");
}

}  // namespace
