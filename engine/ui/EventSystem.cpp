/*
 * Turns raw pointer events into hover, press, click and drag calls on UI objects. Each event first
 * moves the pointer: a raycast over the registered graphics finds what lies under it, the hover
 * follows, and a held press may drag; only then does the press or release itself run. The state of
 * the gesture lives in pointer_, which handlers receive and may change, while hits_ and paths_ are
 * scratch space refilled by each raycast. Frames without an event redo only the raycast and the
 * hover.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr std::size_t kNoCanvas = static_cast<std::size_t>(-1);

// Climbs from a to the first object that also holds b. Null means nothing is shared, and the walks
// in updateHover then run up to the top of the tree.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (b->transform().isChildOf(*t)) return &t->gameObject();
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine.service<Input>().addListener([this](const PointerEvent& e) { onPointer(e); });
    engine.onPhase(FramePhase::Hover, [this] { refreshHover(); });
}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() { return Engine::current().service<EventSystem>(); }

bool EventSystem::isPointerOverUI() {
    if (!Engine::exists()) return false;
    const EventSystem* events = Engine::current().findService<EventSystem>();
    if (!events) return false;
    const GameObject* over = events->pointer_.pointerEnter.get();
    // The hovered object may have been switched off since the last hover update, so its state is
    // checked here as well.
    return over && over->activeInHierarchy();
}

float EventSystem::dragThresholdPixels() const {
    // On a screen 1920 pixels high, a threshold of 10 becomes 15 pixels.
    return pixelDragThreshold * static_cast<float>(Screen::height()) / Canvas::kReferenceHeight;
}

// ---- canvases and raycasts -----------------------------------------------------------------

void EventSystem::addCanvas(Canvas& canvas) {
    // Removing first keeps a canvas listed once and puts a re-added one last. It also drops
    // entries whose canvas is gone.
    removeCanvas(canvas);
    canvases_.emplace_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& c : canvases_)
        if (Canvas* canvas = c.get()) out.push_back(canvas);
    return out;
}

void EventSystem::addGraphic(Graphic& graphic) {
    // A set events_ marks the graphic as listed, so adding it twice has no effect.
    if (graphic.events_) return;
    graphic.events_ = this;
    graphic.eventSlot_ = graphics_.size();
    graphics_.push_back(&graphic);
}

void EventSystem::removeGraphic(Graphic& graphic) {
    const std::size_t slot = graphic.eventSlot_;
    graphic.events_ = nullptr;
    if (slot >= graphics_.size() || graphics_[slot] != &graphic) return;
    // The last graphic fills the gap, which makes removal cheap but changes the order: taking A
    // from A, B, C leaves C, B. That does no harm, because collectHits sorts its hits. The moved
    // graphic must learn its new slot, or its own removal would fail the check above.
    graphics_[slot] = graphics_.back();
    graphics_[slot]->eventSlot_ = slot;
    graphics_.pop_back();
}

std::size_t EventSystem::rootCanvasRank(const Graphic& graphic) const {
    const Canvas* root = nullptr;
    for (const Transform* t = &graphic.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject().getComponent<Canvas>()) root = canvas;
    // Only the topmost canvas counts: if it is off, its graphics take no hits, whatever canvases
    // lie between.
    if (!root || !root->isActiveAndEnabled()) return kNoCanvas;
    // A canvas's rank is its place in the enabling order; gaps left by dead ones do not matter.
    for (std::size_t rank = 0; rank < canvases_.size(); ++rank)
        if (canvases_[rank].get() == root) return rank;
    return kNoCanvas;
}

void EventSystem::drawingPath(const Graphic& graphic, const Canvas& root, std::vector<int>& out) {
    out.clear();
    // A step to a child counts above every component, so an object's own drawables sort before
    // everything below it.
    constexpr int kChildStep = 1 << 20;
    const auto& components = graphic.gameObject().components();
    const auto own = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &graphic; });
    // The path is gathered from the graphic upwards and then reversed. A graphic at component
    // index 1 on the root gives [1]; one at index 1 on the root's child with sibling index 2 gives
    // [1048578, 1], which sorts later and so lies on top. Component indices must stay below
    // kChildStep for this to hold.
    out.push_back(static_cast<int>(own - components.begin()));
    for (const Transform* t = &graphic.transform(); t && t != &root.transform(); t = t->parent())
        out.push_back(kChildStep + t->siblingIndex());
    std::reverse(out.begin(), out.end());
}

void EventSystem::collectHits(Vec2 screenPoint) {
    hits_.clear();
    for (Graphic* g : graphics_) {
        if (!g->raycastTarget) continue;
        const std::size_t rank = rootCanvasRank(*g);
        if (rank == kNoCanvas || !g->hitTest(screenPoint) || !g->raycast(screenPoint)) continue;
        const Canvas& canvas = *canvases_[rank];
        // paths_ grows but is not shrunk, so its inner vectors keep their room between raycasts.
        // Each hit stores the index of its path, since sorting moves the hits and not the paths.
        if (paths_.size() <= hits_.size()) paths_.emplace_back();
        drawingPath(*g, canvas, paths_[hits_.size()]);
        hits_.push_back({{&g->gameObject(), g, screenPoint, canvas.sortingOrder(), 0}, rank, hits_.size()});
    }
    std::sort(hits_.begin(), hits_.end(), [this](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
        const std::vector<int>& pathA = paths_[a.path];
        const std::vector<int>& pathB = paths_[b.path];
        // The sides are swapped so that the later-drawn graphic, with the greater path, comes
        // first.
        return std::lexicographical_compare(pathB.begin(), pathB.end(), pathA.begin(), pathA.end());
    });
    // Depth counts up from the lowest hit drawn in each canvas.
    for (std::size_t i = hits_.size(); i-- > 0;) {
        // Sorting leaves the hits of one canvas side by side, so comparing neighbours is enough.
        // Three hits in a canvas get depths 2, 1, 0 from the top.
        const bool sameCanvas = i + 1 < hits_.size() && hits_[i + 1].canvasRank == hits_[i].canvasRank;
        hits_[i].result.depth = sameCanvas ? hits_[i + 1].result.depth + 1 : 0;
    }
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screenPoint) {
    collectHits(screenPoint);
    std::vector<RaycastResult> out;
    out.reserve(hits_.size());
    for (const Hit& h : hits_) out.push_back(h.result);
    return out;
}

RaycastResult EventSystem::raycast(Vec2 screenPoint) {
    collectHits(screenPoint);
    // A miss has depth -1, while real hits start at 0.
    if (hits_.empty()) return {{}, {}, screenPoint, 0, -1};
    return hits_.front().result;
}

// ---- pointer routing -----------------------------------------------------------------------

void EventSystem::onPointer(const PointerEvent& event) {
    // Tells refreshHover that this frame's hover has already been worked out.
    lastEventFrame_ = engine_.time().frameCount;
    // Moving first lets a press or release act on what lies under the event's own position, and
    // lets a held drag reach its final point before it is released.
    moveTo(event.position);
    switch (event.kind) {
        case PointerEvent::Kind::Press:
            if (held_) release();  // a second press without a release ends the first
            press();
            held_ = true;
            break;
        case PointerEvent::Kind::Release:
            if (held_) release(event.cancelled);
            held_ = false;
            break;
        case PointerEvent::Kind::Move: break;
    }
}

void EventSystem::moveTo(Vec2 position) {
    PointerEventData& d = pointer_;
    // The first event has no earlier position to compare with, so it counts as no movement.
    d.delta = pointerKnown_ ? position - d.position : Vec2{};
    d.position = position;
    pointerKnown_ = true;
    d.used = false;
    d.pointerCurrentRaycast = raycast(position);
    updateHover(d.pointerCurrentRaycast.gameObject.get());
    if (held_) drag();
}

void EventSystem::refreshHover() {
    if (!pointerKnown_ || lastEventFrame_ == engine_.time().frameCount) return;
    pointer_.pointerCurrentRaycast = raycast(pointer_.position);
    updateHover(pointer_.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::updateHover(GameObject* target) {
    PointerEventData& d = pointer_;
    // With no new target, or no living old one to climb from, the remembered chain is used to send
    // the exits. It is moved to a local first, so handlers run over a list that hovered no longer
    // shares.
    if (!target || !d.pointerEnter) {
        const std::vector<Ref<GameObject>> left = std::move(d.hovered);
        d.hovered.clear();
        for (const auto& h : left) ExecuteEvents::execute(h.get(), d, &PointerExitHandler::OnPointerExit);
        if (!target) {
            d.pointerEnter.reset();
            return;
        }
    }
    if (d.pointerEnter.get() == target) return;
    // Objects above both ends stay hovered and get no event. Going from button A to its sibling B
    // in panel P, A exits, B enters and P hears nothing.
    GameObject* common = commonRoot(d.pointerEnter.get(), target);
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            GameObject* o = &t->gameObject();
            if (o == common) break;
            ExecuteEvents::execute(o, d, &PointerExitHandler::OnPointerExit);
            std::erase_if(d.hovered, [o](const Ref<GameObject>& h) { return !h || h.get() == o; });
        }
    }
    d.pointerEnter = target;
    // hovered stays the chain from the hovered object up, innermost first.
    std::size_t at = 0;
    for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent()) {
        ExecuteEvents::execute(&t->gameObject(), d, &PointerEnterHandler::OnPointerEnter);
        // New objects go in front of the ancestors that stayed: in that move [A, P] becomes [P]
        // and then [B, P].
        d.hovered.insert(d.hovered.begin() + static_cast<std::ptrdiff_t>(at++), Ref<GameObject>(&t->gameObject()));
    }
}

void EventSystem::setPointerPress(GameObject* object) {
    if (pointer_.pointerPress.get() == object) return;
    // Release sets the press to null, which leaves the released object in lastPress for the next
    // press to compare with.
    pointer_.lastPress = pointer_.pointerPress;
    pointer_.pointerPress = object;
}

void EventSystem::press() {
    PointerEventData& d = pointer_;
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    d.used = false;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Set before any handler runs, so a handler can turn the threshold off for this press alone.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    GameObject* pressed = ExecuteEvents::executeHierarchy(over, d, &PointerDownHandler::OnPointerDown);
    // With nothing taking the press itself, the click handler stands in, so that release can match
    // it.
    if (!pressed) pressed = ExecuteEvents::handlerFor<PointerClickHandler>(over);
    const double now = engine_.time().frameTime;
    // Presses on one object at 0.0, 0.2 and 0.6 seconds count 1, 2, 1, each timed from the one
    // before. The test must run before setPointerPress replaces lastPress.
    if (pressed && pressed == d.lastPress.get()) d.clickCount = now - d.clickTime < kDoubleClickSeconds ? d.clickCount + 1 : 1;
    else d.clickCount = 1;
    d.clickTime = now;
    setPointerPress(pressed);
    d.rawPointerPress = over;

    // The drag target is looked up apart from the press target, so a button can take the press
    // while the scroll view around it takes the drag.
    d.pointerDrag = ExecuteEvents::handlerFor<DragHandler>(over);
    if (GameObject* dragged = d.pointerDrag.get())
        ExecuteEvents::execute(dragged, d, &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::release(bool cancelled) {
    PointerEventData& d = pointer_;
    if (cancelled) d.eligibleForClick = false;
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();
    d.used = false;
    ExecuteEvents::execute(d.pointerPress.get(), d, &PointerUpHandler::OnPointerUp);
    // A click needs the click handler under the pointer now to be the very object that took the
    // press. Releasing elsewhere clicks nothing, and a drag under way is offered as a drop
    // instead.
    GameObject* clickTarget = ExecuteEvents::handlerFor<PointerClickHandler>(over);
    GameObject* pressed = d.pointerPress.get();
    if (pressed && pressed == clickTarget && d.eligibleForClick)
        ExecuteEvents::execute(pressed, d, &PointerClickHandler::OnPointerClick);
    else if (d.pointerDrag && d.dragging && !cancelled)
        ExecuteEvents::executeHierarchy(over, d, &DropHandler::OnDrop);
    d.eligibleForClick = false;
    setPointerPress(nullptr);
    d.rawPointerPress.reset();
    // The drag ends after the drop and also when the release is cancelled, so a begun drag can
    // clean up. pointerDrag is cleared last, so drop and end handlers can still read it.
    if (d.pointerDrag && d.dragging) ExecuteEvents::execute(d.pointerDrag.get(), d, &EndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag.reset();
}

void EventSystem::drag() {
    PointerEventData& d = pointer_;
    if (!d.pointerDrag || !d.isPointerMoving()) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        const float threshold = dragThresholdPixels();
        // Squared lengths avoid a root. With a threshold of 15, a move of (9, 12) gives 225
        // against 225 and starts the drag. The distance runs from the press position, so slow
        // movement adds up over several events.
        if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        ExecuteEvents::execute(d.pointerDrag.get(), d, &BeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // A press taken by another object (a button in a scroll view) ends without a click.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        ExecuteEvents::execute(d.pointerPress.get(), d, &PointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        setPointerPress(nullptr);
        d.rawPointerPress.reset();
    }
    // The event that begins a drag also delivers its first OnDrag.
    ExecuteEvents::execute(d.pointerDrag.get(), d, &DragHandler::OnDrag);
}

}  // namespace engine
