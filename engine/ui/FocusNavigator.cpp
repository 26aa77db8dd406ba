/*
 * Moves a focus among registered selectables and turns key and controller actions into taps of the
 * virtual finger. Controls calls in through the callbacks set in the constructor; onAction then
 * moves, steps or presses. What can be focused is worked out afresh on each query, by a raycast at
 * the control's centre, so nothing has to be told when a dialog opens or closes. Two fields carry
 * the state: focused_, and active_, which says whether the ring may show. LateUpdate replaces a
 * lost focus, and the overlay draws the ring from the same two fields.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FocusRingArt.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

/// A group faded this far is as good as gone.
constexpr float kInvisibleAlpha = 0.05f;
/// Centres this close in height read as one row.
constexpr float kRowTolerance = 0.25f;
/// How much a sideways offset counts against a control, next to the distance along the move.
constexpr float kSidewaysWeight = 2.0f;
/// A control counts as lying in a direction within this many units sideways per unit along it.
constexpr float kConeSideways = 2.0f;

// Multiplies the alphas of the enabled groups from the control upwards, so two nested groups at
// 0.2 give 0.04 and count as invisible. A group that ignores its parents ends the climb only after
// its whole object is read, so other groups on that object still count.
float groupAlpha(const Selectable& selectable) {
    float alpha = 1.0f;
    for (const Transform* t = &selectable.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            alpha *= group->alpha;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return alpha;
}

// The far edges are excluded: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is not.
bool onScreen(Vec2 point) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(Screen::width()) &&
           point.y < static_cast<float>(Screen::height());
}

}  // namespace

FocusNavigator::FocusNavigator(Engine& engine) : engine_(engine), controls_(engine.service<Controls>()) {
    // These callbacks hold a bare this, so the destructor has to clear them.
    controls_.setNavigation({
        [this] { return !candidates().empty(); },
        [this](NavAction action) { onAction(action); },
        [this](bool controls) { onDeviceUsed(controls); },
    });
    engine.onPhase(FramePhase::LateUpdate, [this] { refresh(); });
    overlayId_ = engine.service<RenderSystem>().addOverlay(kRingOrder, [this](RenderContext& c) { drawRing(c); });
}

FocusNavigator::~FocusNavigator() {
    // Looked up again, not kept as a reference, because the render system may already be gone at
    // shutdown.
    if (RenderSystem* render = engine_.findService<RenderSystem>()) render->removeOverlay(overlayId_);
    controls_.setNavigation({});
}

FocusNavigator& FocusNavigator::current() { return Engine::current().service<FocusNavigator>(); }

void FocusNavigator::add(Selectable& selectable) {
    // Taking out an earlier entry first keeps a control registered twice from being listed twice.
    remove(selectable);
    selectables_.emplace_back(&selectable);
}

void FocusNavigator::remove(Selectable& selectable) {
    // Entries whose control has died are swept out in the same pass.
    std::erase_if(selectables_, [&](const Ref<Selectable>& s) { return !s || s.get() == &selectable; });
}

ScreenRect FocusNavigator::screenRect(const Selectable& selectable) {
    // Below a canvas, world positions are screen points.
    const auto corners = RectTransform::of(const_cast<GameObject&>(selectable.gameObject())).worldCorners();
    // Starts from a real corner, since a zero rect would stretch the result to the origin. A
    // rotated control gets the upright box around its corners.
    ScreenRect rect{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        rect.min = {std::min(rect.min.x, c.x), std::min(rect.min.y, c.y)};
        rect.max = {std::max(rect.max.x, c.x), std::max(rect.max.y, c.y)};
    }
    return rect;
}

// The cheap checks come first and the raycast last, as this runs for each registered control
// whenever candidates are gathered.
bool FocusNavigator::focusable(Selectable& selectable) {
    if (!selectable.isActiveAndEnabled() || !selectable.isInteractable()) return false;
    if (!dynamic_cast<PointerClickHandler*>(&selectable)) return false;
    if (groupAlpha(selectable) < kInvisibleAlpha) return false;
    const Vec2 centre = screenRect(selectable).centre();
    if (!onScreen(centre)) return false;
    const RaycastResult hit = EventSystem::current().raycast(centre);
    // Climbs from what was hit to its nearest click handler, so a hit on a label inside a button
    // counts as the button. A cover, or another clickable nested at the centre, leads to a
    // different object, and no hit leads to null; both fail.
    return ExecuteEvents::handlerFor<PointerClickHandler>(hit.gameObject.get()) == &selectable.gameObject();
}

std::vector<Selectable*> FocusNavigator::candidates() {
    std::vector<Selectable*> out;
    for (const Ref<Selectable>& s : selectables_)
        if (Selectable* live = s.get(); live && focusable(*live)) out.push_back(live);
    // The tolerance is 25 reference units, which makes 50 pixels at a canvas scale of 2.
    const float row = kRowTolerance * 100.0f * Canvas::scaleFactor();
    std::stable_sort(out.begin(), out.end(), [row](const Selectable* a, const Selectable* b) {
        const Vec2 ca = screenRect(*a).centre(), cb = screenRect(*b).centre();
        // Screen y grows upwards, so the greater y is the higher row and comes first.
        if (std::abs(ca.y - cb.y) > row) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

// Null clears the focus but leaves active_ alone, so refresh may pick a new control while the ring
// is on.
void FocusNavigator::focus(Selectable* selectable) {
    focused_ = selectable;
    if (selectable) active_ = true;
}

Selectable* FocusNavigator::mainCandidate() {
    const Vec2 middle{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    Selectable* best = nullptr;
    // The negative start lets the first candidate win even with an area of zero.
    float bestArea = -1.0f, bestDistance = 0.0f;
    for (Selectable* s : candidates()) {
        const ScreenRect rect = screenRect(*s);
        const float area = rect.area();
        const Vec2 off = rect.centre() - middle;
        const float distance = off.x * off.x + off.y * off.y;
        // Areas within a few percent are equals: a shadow's room decides nothing.
        const bool larger = area > bestArea * 1.05f;
        const bool equal = !larger && area >= bestArea * 0.95f;
        if (larger || (equal && distance < bestDistance)) {
            best = s;
            // Keeps the larger area when a slightly smaller control wins on distance. With a best
            // of 10000, a nearer control of 9600 takes over but the bar stays at 10000, so a run
            // of near equals can't drag it down.
            bestArea = std::max(area, bestArea);
            bestDistance = distance;
        }
    }
    return best;
}

void FocusNavigator::move(Vec2 direction) {
    Selectable* from = focused_.get();
    // With no usable focus there is nothing to move from, so this action only places it.
    if (!from || !focusable(*from)) {
        focus(mainCandidate());
        return;
    }
    const Vec2 start = screenRect(*from).centre();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Selectable* s : candidates()) {
        if (s == from) continue;
        const Vec2 to = screenRect(*s).centre() - start;
        const float along = to.x * direction.x + to.y * direction.y;
        // Drops controls behind the start or level with it; half a pixel absorbs rounding.
        if (along <= 0.5f) continue;
        // The cross product gives the offset at right angles to the move, which relies on
        // direction having length 1.
        const float sideways = std::abs(to.x * direction.y - to.y * direction.x);
        // Well off to the side is not in that direction: the focus stays rather than jump.
        if (sideways > kConeSideways * along) continue;
        // Moving right, a control at (100, 40) scores 100 + 2 * 40 = 180 and loses to one at (150,
        // 0), which scores 150. One at (100, 220) was already dropped, as 220 exceeds 2 * 100.
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) focus(best);
}

void FocusNavigator::step(int by) {
    const std::vector<Selectable*> all = candidates();
    if (all.empty()) return;
    Selectable* from = focused_.get();
    const auto at = std::find(all.begin(), all.end(), from);
    // A focus that is missing or no longer reachable enters the list at its near end: the first
    // for Next, the last for Previous.
    if (at == all.end()) {
        focus(by > 0 ? all.front() : all.back());
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(all.size());
    // Adding count keeps the remainder from going negative: from index 0 of 4, a step of -1 gives
    // (0 - 1 + 4) % 4 = 3.
    const std::ptrdiff_t next = ((at - all.begin()) + by % count + count) % count;
    focus(all[static_cast<std::size_t>(next)]);
}

void FocusNavigator::press() {
    Selectable* target = focused_.get();
    // A first press only shows where the focus is: nothing is pressed unseen.
    if (!active_ || !target || !focusable(*target)) {
        focus(mainCandidate());
        return;
    }
    // Taps the very point focusable has just raycast, so the tap lands on this control. The finger
    // stays down until SubmitUp arrives in onAction.
    controls_.finger().tapDown(screenRect(*target).centre());
}

// Taps the escape target without moving the focus to it; BackUp lifts the finger.
void FocusNavigator::pressEscape() {
    Selectable* target = escapeTarget_ ? escapeTarget_() : nullptr;
    if (!target || !focusable(*target)) return;
    controls_.finger().tapDown(screenRect(*target).centre());
}

void FocusNavigator::onAction(NavAction action) {
    // A finger playing the game keeps the keys until it lifts; only a tap's own release passes.
    const bool playing = controls_.finger().down() && !controls_.finger().tapping();
    // Releases are handled before the playing check, so a tap begun by press or pressEscape can
    // end.
    if (action == NavAction::SubmitUp || action == NavAction::BackUp) {
        controls_.finger().tapUp();
        return;
    }
    if (playing) return;
    switch (action) {
        case NavAction::Up: move({0.0f, 1.0f}); break;
        case NavAction::Down: move({0.0f, -1.0f}); break;
        case NavAction::Left: move({-1.0f, 0.0f}); break;
        case NavAction::Right: move({1.0f, 0.0f}); break;
        case NavAction::Next: step(1); break;
        case NavAction::Previous: step(-1); break;
        case NavAction::SubmitDown: press(); break;
        case NavAction::BackDown: pressEscape(); break;
        case NavAction::SubmitUp:
        case NavAction::BackUp: break;
    }
    // Set after the switch because press reads active_ as it stood before this action. After
    // BackDown, which sets no focus, it lets refresh choose one.
    active_ = true;
}

void FocusNavigator::onDeviceUsed(bool controls) {
    if (controls) {
        active_ = true;
        return;
    }
    active_ = false;
    // Forgetting the control makes the next key or controller use start from the main candidate,
    // not from a stale place.
    focused_.reset();
}

void FocusNavigator::refresh() {
    if (!active_) return;
    if (Selectable* shown = focused_.get(); shown && focusable(*shown)) return;
    // May be null when nothing can be focused; active_ stays set, so the ring comes back once
    // something can.
    focused_ = mainCandidate();
}

ScreenRect FocusNavigator::visibleRect(const Selectable& selectable) {
    const ScreenRect rect = screenRect(selectable);
    // A plain picture with clear margins (a round button in a square) is ringed where it shows.
    const auto* image = dynamic_cast<const UiImage*>(selectable.targetGraphic.get());
    if (!image || &image->gameObject() != &selectable.gameObject() || image->type != ImageType::Simple ||
        image->preserveAspect || !image->sprite || !image->sprite->texture)
        return rect;
    const Sprite& sprite = *image->sprite;
    if (sprite.rect.w <= 0 || sprite.rect.h <= 0) return rect;
    const RectInt shown = sprite.texture->content();
    // Gives a texture position as a fraction of the sprite. Clamping cuts off content that lies
    // outside the sprite's own part of the texture.
    const auto part = [](int at, int from, int size) {
        return std::clamp(static_cast<float>(at - from) / static_cast<float>(size), 0.0f, 1.0f);
    };
    const float left = part(shown.x, sprite.rect.x, sprite.rect.w);
    const float right = part(shown.x + shown.w, sprite.rect.x, sprite.rect.w);
    const float top = part(shown.y, sprite.rect.y, sprite.rect.h);  // texture rows run down
    const float bottom = part(shown.y + shown.h, sprite.rect.y, sprite.rect.h);
    // No visible content falls inside the sprite, so the whole control is ringed.
    if (!(right > left) || !(bottom > top)) return rect;
    const Vec2 size = rect.max - rect.min;
    // For a control from x = 50 to 250 whose content spans 0.1 to 0.9 of the sprite, the result
    // runs from 70 to 230. Top and bottom are measured down from max.y, since screen y runs up.
    return {{rect.min.x + left * size.x, rect.max.y - bottom * size.y},
            {rect.min.x + right * size.x, rect.max.y - top * size.y}};
}

void FocusNavigator::drawRing(RenderContext& context) {
    const Selectable* target = ringShown() ? focused_.get() : nullptr;
    if (!target) return;
    const float scale = Canvas::scaleFactor();
    const double seconds = engine_.time().frameTime;
    // Swings between 0 and kRingPulse 1.2 times a second, so the gap runs from 5 to 8 reference
    // units, or 10 to 16 pixels at scale 2.
    const float pulse = kRingPulse * 0.5f * (1.0f + static_cast<float>(std::sin(seconds * 2.0 * 3.14159265358979 * 1.2)));
    drawFocusRing(context, visibleRect(*target), (kRingGap + pulse) * scale, scale);
}

}  // namespace engine
