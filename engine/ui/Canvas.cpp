/*
 * Lays out a tree of UI objects under a root canvas and draws it over the world as one overlay.
 * OnEnable registers the canvas for pointer hits and for drawing; each draw then fits the root to
 * the screen, walks the tree depth first and draws the listed entries in that order. Alpha and
 * clip travel down the walk by value, so an object affects its own subtree and not its siblings.
 * Layout happens in the same walk, so a parent's rect is settled before its children use it.
 * Nested canvases do not draw themselves: the root's walk covers them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasDrawable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct VisitState {
    float alpha = 1.0f;
    std::optional<RectInt> clip;
};

// The corners are mapped before taking the extremes, because the y flip swaps top and bottom.
// Edges are rounded, not sizes, so rects that share an edge still meet: x from 10.4 to 20.6 gives
// left 10 and width 11.
RectInt pixelBounds(const RectTransform& rt) {
    const Affine toPixels = Canvas::screenToPixels();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vec2 corner : rt.worldCorners()) {
        const Vec2 p = toPixels.apply(corner);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // A rect placed at NaN or infinity (a runaway tween) shows nothing rather than everything.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return {};
    const int left = static_cast<int>(std::lround(minX)), top = static_cast<int>(std::lround(minY));
    return {left, top, std::max(0, static_cast<int>(std::lround(maxX)) - left),
            std::max(0, static_cast<int>(std::lround(maxY)) - top)};
}

// Rects that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30 give
// left 20, width 0. Intersecting that again keeps it empty, so nested masks cannot reopen a clip.
RectInt intersect(const RectInt& a, const RectInt& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool isEmpty(const RectInt& r) { return r.w <= 0 || r.h <= 0; }

/// Applies the object's groups and masks to the state its subtree is drawn in; true when the
/// object's own graphic is a mask graphic to hide.
bool applyGroupsAndMasks(const GameObject& object, const RectTransform* rt, VisitState& state) {
    bool hideOwnGraphic = false;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            // Ignoring the parents restarts the product: under a parent alpha of 0.5, a group at
            // 0.8 gives 0.8 instead of 0.4. The clip is left alone either way.
            state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        } else if (rt && (dynamic_cast<const RectMask2D*>(c.get()) || dynamic_cast<const Mask*>(c.get()))) {
            const RectInt bounds = pixelBounds(*rt);
            state.clip = state.clip ? intersect(*state.clip, bounds) : bounds;
            if (const auto* mask = dynamic_cast<const Mask*>(c.get())) hideOwnGraphic = !mask->showMaskGraphic;
        }
    }
    return hideOwnGraphic;
}

void visit(GameObject& object, const Rect* parentRect, VisitState state, std::vector<CanvasEntry>& out) {
    if (!object.activeInHierarchy()) return;
    RectTransform* rt = object.getComponent<RectTransform>();
    // Layout has to come before the masks and the culling below, which measure this object's world
    // corners.
    if (rt && parentRect) rt->layoutIn(*parentRect);
    const bool hideOwnGraphic = applyGroupsAndMasks(object, rt, state);
    // An empty clip hides the whole subtree, yet the walk goes on so that the children are still
    // laid out and listed.
    const bool clippedAway = state.clip && isEmpty(*state.clip);
    for (const auto& c : object.components()) {
        auto* drawable = dynamic_cast<CanvasDrawable*>(c.get());
        if (!drawable || !c->isActiveAndEnabled()) continue;
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        // Only graphics are hidden by a mask; another kind of drawable on the same object still
        // shows.
        const bool hidden = hideOwnGraphic && graphic;
        // A graphic whose rect lies wholly outside its masks is not drawn (long scroll lists).
        const bool culled = graphic && rt && state.clip && isEmpty(intersect(*state.clip, pixelBounds(*rt)));
        out.push_back({c.get(), drawable, graphic, state.alpha, state.clip, !hidden && !clippedAway && !culled});
    }
    // The root has no parent rect and uses its own. An object without a RectTransform passes an
    // empty rect at the origin to its children.
    const Rect own = rt ? (parentRect ? rt->rectIn(*parentRect) : rt->rect()) : Rect{};
    for (Transform* child : object.transform().children()) visit(child->gameObject(), &own, state, out);
}

}  // namespace

float Canvas::scaleFactor() { return static_cast<float>(Screen::height()) / kReferenceHeight; }

Affine Canvas::screenToPixels() { return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(Screen::height())}; }

void Canvas::forceUpdateCanvases() {
    if (!Engine::exists()) return;
    // The lists are thrown away; collect is called for the layout it does on the way.
    std::vector<CanvasEntry> scratch;
    for (Canvas* canvas : Engine::current().service<EventSystem>().canvases()) {
        scratch.clear();
        if (canvas->isRootCanvas()) canvas->collect(scratch);
    }
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // Not registered now, so the next OnEnable will pick up the new order.
    if (overlayId_ == 0) return;
    // Re-registering keeps the overlay list sorted by the new order.
    OnDisable();
    // This also moves the canvas to the end of the event system's enabling order, so among equal
    // orders it now takes hits first.
    OnEnable();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The loop does not stop at the first canvas found, so the topmost one wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    return *root;
}

Vec2 Canvas::size() const {
    const auto* rt = getComponent<RectTransform>();
    return rt ? rt->rect().size() : Vec2{};
}

void Canvas::fitScreen() {
    if (!isRootCanvas()) return;
    RectTransform& rt = RectTransform::of(gameObject());
    // On a 1080 by 1920 screen the scale is 1.5, the rect 720 by 1280 units and the centre (540,
    // 960).
    const float scale = scaleFactor();
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta({static_cast<float>(Screen::width()) / scale, kReferenceHeight});
    Transform& t = transform();
    const Vec2 parentScale = t.parent() ? t.parent()->lossyScale() : Vec2{1.0f, 1.0f};
    // Dividing by the parent's scale cancels it out: a scale of 1.5 under a parent scaled by 2
    // needs a local 0.75. A zero parent scale is left out of the division.
    const Vec2 localScale{parentScale.x != 0.0f ? scale / parentScale.x : scale,
                          parentScale.y != 0.0f ? scale / parentScale.y : scale};
    if (t.localScale() != localScale) t.setLocalScale(localScale);
    if (t.rotation() != 0.0f) t.setRotation(0.0f);
    if (!t.parent()) {
        if (rt.anchoredPosition() != centre) rt.setAnchoredPosition(centre);
    } else if (t.position() != centre) {
        t.setPosition(centre);
    }
}

void Canvas::collect(std::vector<CanvasEntry>& out) {
    fitScreen();
    visit(gameObject(), nullptr, {}, out);
}

void Canvas::draw(RenderContext& context) {
    if (!isRootCanvas()) return;
    entries_.clear();
    collect(entries_);
    RenderBackend& backend = context.backend();
    std::optional<RectInt> clip;
    const Affine toPixels = screenToPixels();
    for (const CanvasEntry& e : entries_) {
        if (!e.visible) continue;
        // The clip is sent only when it differs from that of the last entry drawn, so runs of
        // entries under one mask share a call.
        if (e.clip != clip) {
            backend.setClip(e.clip);
            clip = e.clip;
        }
        e.drawable->drawInCanvas(context, toPixels * e.component->transform().localToWorld(), e.alpha);
    }
    // Clears the last clip so that it does not cut off what is drawn after this canvas.
    if (clip) backend.setClip(std::nullopt);
}

void Canvas::OnEnable() {
    RectTransform::of(gameObject());
    fitScreen();
    Engine& engine = Engine::current();
    engine.service<EventSystem>().addCanvas(*this);
    // The callback looks the canvas up through a Ref on each call, so it draws nothing once the
    // Ref is empty.
    overlayId_ = engine.service<RenderSystem>().addOverlay(sortingOrder_, [self = Ref<Canvas>(this)](RenderContext& c) {
        if (Canvas* canvas = self.get()) canvas->draw(c);
    });
}

void Canvas::OnDisable() {
    Engine& engine = Engine::current();
    if (auto* events = engine.findService<EventSystem>()) events->removeCanvas(*this);
    if (auto* render = engine.findService<RenderSystem>(); render && overlayId_ != 0) render->removeOverlay(overlayId_);
    // Zero marks the canvas as unregistered, which setSortingOrder relies on.
    overlayId_ = 0;
}

}  // namespace engine
