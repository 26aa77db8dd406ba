#include <stdexcept>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::EventSystem;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vec2;
using ui_test::Recorder;
using ui_test::UiTest;
using Log = std::vector<std::string>;

class UiEventSystemTest : public UiTest {
protected:
    /// An image box that records its events.
    UiBuilder target(const UiBuilder& parent, std::string name, Vec2 centre, Vec2 size = {100, 100}) {
        UiBuilder b = box(parent, std::move(name), centre, size).image(nullptr, Color::white());
        b.object().addComponent<Recorder>().log = &log;
        return b;
    }
    /// Only the presses, releases and clicks (hover events dropped).
    Log clicks() const {
        Log out;
        for (const auto& e : log)
            if (e.ends_with(":down") || e.ends_with(":up") || e.ends_with(":click")) out.push_back(e);
        return out;
    }
    Log log;
};

TEST_F(UiEventSystemTest, PressGoesToTheTopmostTarget) {
    UiBuilder canvas = UiBuilder::canvas("Low", 0);
    target(canvas, "First", {200, 200});
    target(canvas, "Second", {250, 200});  // a later sibling: drawn over First
    UiBuilder parent = target(canvas, "Parent", {500, 500}, {200, 200});
    target(parent, "Child", {100, 100}, {50, 50});  // the parent's centre; children draw over parents

    tap({230, 200});
    tap({500, 500});
    EXPECT_EQ(clicks(), (Log{"Second:down", "Second:up", "Second:click", "Child:down", "Child:up", "Child:click"}));

    // A higher canvas covers a lower one wherever they overlap, whenever it was made.
    log.clear();
    UiBuilder high = UiBuilder::canvas("High", 5);
    target(high, "Cover", {230, 200});
    UiBuilder later = UiBuilder::canvas("Later", 0);  // same order as Low, enabled later: over Low
    target(later, "Over", {500, 500});
    tap({230, 200});
    tap({500, 500});
    EXPECT_EQ(clicks(), (Log{"Cover:down", "Cover:up", "Cover:click", "Over:down", "Over:up", "Over:click"}));

    log.clear();
    later.get<engine::Canvas>().setSortingOrder(-1);
    tap({500, 500});
    EXPECT_EQ(clicks(), (Log{"Child:down", "Child:up", "Child:click"}));
}

// The targets are listed as they are enabled, not found by walking the trees: restacking,
// moving a target out of its canvas and turning a canvas off must still show at the next press.
TEST_F(UiEventSystemTest, RestackedMovedAndSwitchedOffTargetsAreHitAsDrawn) {
    UiBuilder canvas = UiBuilder::canvas("Canvas", 0);
    UiBuilder first = target(canvas, "First", {200, 200});
    UiBuilder second = target(canvas, "Second", {250, 200});
    second.object().transform().setAsFirstSibling();  // now drawn under First
    tap({230, 200});
    EXPECT_EQ(clicks(), (Log{"First:down", "First:up", "First:click"}));

    log.clear();
    first.object().transform().setParent(&GameObject::create("Outside").transform(), true);
    tap({230, 200});
    EXPECT_EQ(clicks(), (Log{"Second:down", "Second:up", "Second:click"}));

    log.clear();
    canvas.get<engine::Canvas>().setEnabled(false);
    tap({230, 200});
    EXPECT_TRUE(clicks().empty());
    EXPECT_FALSE(EventSystem::current().raycast({230, 200}).isValid());
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestParentTakingThem) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder card = target(canvas, "Card", {360, 640}, {300, 300});
    UiBuilder icon = box(card, "Icon", {150, 150}, {60, 60}).image(nullptr);  // no handler of its own
    box(icon, "Glint", {30, 30}, {10, 10}).image(nullptr);
    tap({360, 640});
    EXPECT_EQ(clicks(), (Log{"Card:down", "Card:up", "Card:click"}));
    EXPECT_EQ(EventSystem::current().pointer().rawPointerPress.get(), nullptr);  // cleared on release
}

TEST_F(UiEventSystemTest, OnlyActiveEnabledRaycastTargetsInsideTheirMasksAreHit) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    target(canvas, "Under", {360, 640}, {400, 400});
    UiBuilder hidden = target(canvas, "Hidden", {360, 640});
    UiBuilder disabled = target(canvas, "Disabled", {360, 640});
    UiBuilder ghost = target(canvas, "Ghost", {360, 640});
    hidden.active(false);
    disabled.get<engine::UiImage>().setEnabled(false);
    ghost.raycastTarget(false);
    UiBuilder window = box(canvas, "Window", {360, 900}, {100, 100}).mask();
    target(window, "Clipped", {50, 50}, {300, 100});  // pokes out of the window on both sides

    tap({360, 640});
    tap({440, 900});  // outside the window: the part of Clipped there is cut away
    tap({380, 900});
    EXPECT_EQ(clicks(), (Log{"Under:down", "Under:up", "Under:click", "Clipped:down", "Clipped:up", "Clipped:click"}));
    moveTo({100, 100});
    EXPECT_FALSE(EventSystem::isPointerOverUI());
    moveTo({360, 640});
    EXPECT_TRUE(EventSystem::isPointerOverUI());
}

TEST_F(UiEventSystemTest, CanvasGroupsBlockOrLetThePointerThrough) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    target(canvas, "Back", {360, 640}, {400, 400});
    UiBuilder overlay = canvas.child("Overlay").stretch().image(nullptr, Color::clear()).group();

    tap({360, 640});  // the invisible overlay takes the hit and has no handler
    EXPECT_EQ(clicks(), Log{});

    overlay.get<engine::CanvasGroup>().blocksRaycasts = false;
    tap({360, 640});
    EXPECT_EQ(clicks(), (Log{"Back:down", "Back:up", "Back:click"}));

    // A group lower down that ignores its parents takes hits again.
    log.clear();
    UiBuilder inner = target(overlay, "Inner", {360, 640}).group();
    inner.get<engine::CanvasGroup>().ignoreParentGroups = true;
    tap({360, 640});
    EXPECT_EQ(clicks(), (Log{"Inner:down", "Inner:up", "Inner:click"}));
}

TEST_F(UiEventSystemTest, NonInteractableButtonsBlockButDoNotClick) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    int backClicks = 0, frontClicks = 0;
    box(canvas, "Back", {360, 640}, {300, 300}).image(nullptr).button([&] { ++backClicks; });
    UiBuilder front = box(canvas, "Front", {360, 640}, {100, 100}).image(nullptr).button([&] { ++frontClicks; });

    tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    front.get<engine::Button>().setInteractable(false);
    tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    front.get<engine::Button>().setInteractable(true);
    front.group(1.0f, false, true);  // a non-interactable group has the same effect
    tap({360, 640});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(front.get<engine::Button>().isInteractable());
}

TEST_F(UiEventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    target(canvas, "A", {200, 640});
    target(canvas, "B", {500, 640});

    press({200, 640});
    moveTo({500, 640});
    release({500, 640});
    EXPECT_EQ(clicks(), (Log{"A:down", "A:up"}));

    log.clear();
    press({200, 640});
    moveTo({500, 640});
    moveTo({205, 640});
    release({205, 640});
    EXPECT_EQ(clicks(), (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(UiEventSystemTest, DragsBeginPastTheScaledThreshold) {
    struct Case {
        int w, h;
        float below, beyond;  // pointer moves either side of the threshold, in pixels
    };
    for (const Case c : {Case{720, 1280, 9, 11}, Case{1080, 1920, 14, 16}}) {
        restart();
        log.clear();
        engine::Screen::setSize(c.w, c.h);
        UiBuilder canvas = UiBuilder::canvas("Canvas");
        UiBuilder list = target(canvas, "List", {360, 640}, {600, 600});  // records drags
        UiBuilder row = box(list, "Row", {300, 300}, {500, 100}).image(nullptr);
        int rowClicks = 0;
        row.button([&] { ++rowClicks; });
        const Vec2 at = Vec2{360, 640} * (c.h / 1280.0f);

        press(at);
        moveTo(at + Vec2{0, c.below});
        release(at + Vec2{0, c.below});
        EXPECT_EQ(rowClicks, 1) << c.w;
        EXPECT_EQ(std::count(log.begin(), log.end(), "List:begin"), 0) << c.w;

        press(at);
        moveTo(at + Vec2{0, c.beyond});
        moveTo(at + Vec2{0, 40});
        release(at + Vec2{0, 40});
        EXPECT_EQ(rowClicks, 1) << "a drag is not a click";
        Log drags;
        for (const auto& e : log)
            if (e.ends_with(":begin") || e.ends_with(":drag") || e.ends_with(":end")) drags.push_back(e);
        EXPECT_EQ(drags, (Log{"List:begin", "List:drag", "List:drag", "List:end"})) << c.w;
    }
}

TEST_F(UiEventSystemTest, EnterAndExitFollowTheHoveredChain) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder panel = target(canvas, "Panel", {360, 640}, {400, 400});
    target(panel, "Left", {100, 200});
    target(panel, "Right", {300, 200});

    moveTo({260, 640});  // Left, inside Panel
    moveTo({460, 640});  // Right: Panel stays entered
    moveTo({360, 1200});  // off everything
    EXPECT_EQ(log, (Log{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Right:exit", "Panel:exit"}));

    // The hover follows UI that appears under a still pointer.
    log.clear();
    target(canvas, "Popup", {360, 1200});
    step();
    EXPECT_EQ(log, (Log{"Popup:enter"}));
}

/// Destroys or hides objects, or throws, from inside its handlers.
struct Vandal : engine::Behaviour, engine::PointerDownHandler, engine::PointerClickHandler {
    engine::Ref<GameObject> victim;
    bool throwOnDown = false;
    int clicks = 0;
    void OnPointerDown(engine::PointerEventData&) override {
        if (throwOnDown) throw std::runtime_error("boom");
    }
    void OnPointerClick(engine::PointerEventData&) override {
        ++clicks;
        if (GameObject* v = victim.get()) v->setActive(false);
        engine::destroy(gameObject());
    }
};

TEST_F(UiEventSystemTest, HandlersMayDestroyOrHideObjectsAndThrow) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder panel = box(canvas, "Panel", {360, 640}, {400, 400}).image(nullptr);
    UiBuilder closer = box(panel, "Close", {200, 200}, {100, 100}).image(nullptr);
    closer.object().addComponent<Recorder>().log = &log;
    Vandal& vandal = closer.object().addComponent<Vandal>();
    vandal.victim = &panel.object();
    vandal.throwOnDown = true;
    const engine::Ref<GameObject> closed(&closer.object());

    tap({360, 640});  // the throw is logged; the recorder beside it still hears the press
    EXPECT_EQ(clicks(), (Log{"Close:down", "Close:up", "Close:click"}));
    EXPECT_FALSE(panel.object().activeInHierarchy());
    EXPECT_FALSE(closed);  // destroyed at the end of the release's frame
    tap({360, 640});
    EXPECT_FALSE(EventSystem::isPointerOverUI());
    EXPECT_EQ(EventSystem::current().pressedObject(), nullptr);
}

TEST_F(UiEventSystemTest, ButtonTintFollowsItsState) {
    UiBuilder canvas = UiBuilder::canvas("Canvas");
    UiBuilder b = box(canvas, "Button", {360, 640}, {200, 100}).image(nullptr).button();
    engine::Button& button = b.get<engine::Button>();
    button.colors.fadeDuration = 0.0f;
    const engine::Graphic& g = b.get<engine::UiImage>();
    step();
    EXPECT_EQ(g.rendererColor(), button.colors.normalColor);
    moveTo({360, 640});
    EXPECT_EQ(g.rendererColor(), button.colors.highlightedColor);
    press({360, 640});
    EXPECT_EQ(g.rendererColor(), button.colors.pressedColor);
    release({360, 640});
    EXPECT_EQ(g.rendererColor(), button.colors.highlightedColor);
    button.setInteractable(false);
    step();
    EXPECT_EQ(g.rendererColor(), button.colors.disabledColor);
}

}  // namespace
