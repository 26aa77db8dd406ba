/*
 * Places a rect within its parent's rect from anchors, pivot, size delta and anchored position,
 * and writes the result to the Transform's local position. The Transform can also be moved
 * directly, so the placed_ fields remember the last placement, and adoptTransformPosition turns a
 * difference into a new anchored position. Setters that change something go through edit, which
 * adopts, changes, places and then lays out the children whose parent rect changed. Conversions to
 * and from world space first lay out the chain of parents from the top down.
 */
#include "engine/ui/RectTransform.h"


#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

float& component(Vec2& v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }
float read(Vec2 v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }

}  // namespace

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return object.addComponent<RectTransform>();
}

// Only the direct parent counts; a plain Transform in between ends the chain and makes this rect a
// top one.
RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* parent = parentRectTransform()) return parent->rect();
    return {};
}

// Worked out afresh up the chain on each call, so a parent's new size shows without a layout pass.
Rect RectTransform::rect() const {
    if (const RectTransform* parent = parentRectTransform()) return rectIn(parent->rect());
    // The top of a canvas tree takes its size from the screen; keep it current for every reader.
    if (Canvas* canvas = gameObject().getComponent<Canvas>()) canvas->fitScreen();
    return rectIn({});
}

Rect RectTransform::rectIn(const Rect& parent) const {
    const Vec2 size = Vec2::scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from: the pivot's share of the way between the
// anchors, in the parent's local space.
Vec2 RectTransform::anchorReference(const Rect& parent) const {
    const Vec2 anchor = anchorMin_ + Vec2::scale(anchorMax_ - anchorMin_, pivot_);
    return parent.min() + Vec2::scale(anchor, parent.size());
}

void RectTransform::adoptTransformPosition() const {
    const Transform& t = transform();
    const Vec2 local = t.localPosition();
    // A position other than the last one placed means that someone moved the Transform directly; a
    // rect never placed counts as moved too.
    const bool moved = !placed_ || local != placedPosition_;
    const bool reparented = t.parent() != placedParent_;
    if (!moved && !reparented) return;
    if (!moved) {
        // Re-parented keeping its local values: the anchored position stays, the new parent places it.
        const_cast<RectTransform*>(this)->place(parentRect());
        return;
    }
    // Set on the Transform: measured against the reference it was set against.
    const Vec2 reference = (placed_ && !reparented) ? placedReference_ : anchorReference(parentRect());
    anchoredPosition_ = local - reference;
    placed_ = true;
    placedPosition_ = local;
    placedReference_ = reference;
    placedParent_ = t.parent();
}

void RectTransform::place(const Rect& parent) {
    const Vec2 reference = anchorReference(parent);
    const Vec2 target = reference + anchoredPosition_;
    Transform& t = transform();
    if (t.localPosition() != target) t.setLocalPosition(target);
    // Recorded on each placement; otherwise the next adoptTransformPosition would take this write
    // for a move from outside.
    placed_ = true;
    placedPosition_ = target;
    placedReference_ = reference;
    placedParent_ = t.parent();
}

void RectTransform::layoutIn(const Rect& parent) {
    // Must come before place, which would overwrite a position set on the Transform.
    adoptTransformPosition();
    place(parent);
}

void RectTransform::relayoutChildren(const Rect& before, const Rect& after) {
    // A parent that only moved has the same local rect, and its children follow through the
    // Transform, so the walk stops here.
    if (before == after) return;
    for (Transform* child : transform().children()) {
        RectTransform* rt = child->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        // Taken from the old parent rect that was passed in, since rect() would already see the
        // new one.
        const Rect childBefore = rt->rectIn(before);
        rt->layoutIn(after);
        rt->relayoutChildren(childBefore, rt->rectIn(after));
    }
}

// Runs a change to the fields between two measurements of the rect. As the Transform's position is
// adopted first, `change` can read and write anchoredPosition_ directly, and place cannot undo a
// move made from outside.
template <class Change>
void RectTransform::edit(Change change) {
    adoptTransformPosition();
    const Rect parent = parentRect();
    const Rect before = rectIn(parent);
    change();
    place(parent);
    relayoutChildren(before, rectIn(parent));
}

void RectTransform::updateLayout() { layoutFromTop(); }

// Climbs to the topmost rect transform, then places each level on the way back, handing its rect
// down to the next. Only this object and its ancestors are laid out, not siblings or children.
Rect RectTransform::layoutFromTop() {
    RectTransform* up = parentRectTransform();
    if (!up) {
        adoptTransformPosition();
        return rect();
    }
    const Rect parent = up->layoutFromTop();
    layoutIn(parent);
    return rectIn(parent);
}

// ---- values --------------------------------------------------------------------------------

void RectTransform::setAnchorMin(Vec2 value) {
    if (value != anchorMin_) edit([&] { anchorMin_ = value; });
}

void RectTransform::setAnchorMax(Vec2 value) {
    if (value != anchorMax_) edit([&] { anchorMax_ = value; });
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    if (min != anchorMin_ || max != anchorMax_) edit([&] {
            anchorMin_ = min;
            anchorMax_ = max;
        });
}

void RectTransform::setPivot(Vec2 value) {
    if (value != pivot_) edit([&] { pivot_ = value; });
}

Vec2 RectTransform::anchoredPosition() const {
    adoptTransformPosition();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 value) {
    // There is no check for an equal value, as the stored one may be out of date until edit has
    // adopted the Transform's position.
    edit([&] { anchoredPosition_ = value; });
}

void RectTransform::setSizeDelta(Vec2 value) {
    if (value != sizeDelta_) edit([&] { sizeDelta_ = value; });
}

// The rect's bottom-left corner measured from the anchorMin corner; offsetMax does the same for
// the top-right corner and anchorMax.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Vec2::scale(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::scale(sizeDelta_, Vec2{1.0f, 1.0f} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 value) {
    edit([&] {
        // Moves one corner and leaves the opposite one where it is. With size delta 100, pivot 0.5
        // and position 0, offsetMin is -50; setting it to -30 gives size delta 80 and position 10,
        // and offsetMax stays at 50.
        const Vec2 offset = value - (anchoredPosition_ - Vec2::scale(sizeDelta_, pivot_));
        sizeDelta_ -= offset;
        anchoredPosition_ += Vec2::scale(offset, Vec2{1.0f, 1.0f} - pivot_);
    });
}

void RectTransform::setOffsetMax(Vec2 value) {
    edit([&] {
        const Vec2 offset = value - (anchoredPosition_ + Vec2::scale(sizeDelta_, Vec2{1.0f, 1.0f} - pivot_));
        sizeDelta_ += offset;
        // The position moves by the pivot's share of the growth, which keeps offsetMin as it was.
        anchoredPosition_ += Vec2::scale(offset, pivot_);
    });
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
    const Vec2 parentSize = parentRect().size();
    Vec2 delta = sizeDelta_;
    // The anchors already supply part of the size: for 300 in a parent of 800 with anchors 0.25 to
    // 0.75, the delta is 300 - 400 = -100.
    component(delta, axis) = size - read(parentSize, axis) * (read(anchorMax_, axis) - read(anchorMin_, axis));
    setSizeDelta(delta);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const RectAxis axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? RectAxis::Vertical : RectAxis::Horizontal;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    edit([&] {
        const float anchor = fromEnd ? 1.0f : 0.0f;
        // With both anchors on the chosen edge, the parent's size adds nothing and the size delta
        // is the size itself.
        component(anchorMin_, axis) = anchor;
        component(anchorMax_, axis) = anchor;
        component(sizeDelta_, axis) = size;
        const float pivot = read(pivot_, axis);
        // From the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, which leaves
        // the rect's right side 10 inside the parent.
        component(anchoredPosition_, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    });
}

// ---- space conversions ---------------------------------------------------------------------

std::array<Vec2, 4> RectTransform::worldCorners() const {
    // The matrix is only current once the parents have been placed. The corners run bottom-left,
    // top-left, top-right, bottom-right.
    const_cast<RectTransform*>(this)->updateLayout();
    const Rect r = rect();
    const Affine& m = transform().localToWorld();
    return {m.apply(r.min()), m.apply({r.x, r.y + r.height}), m.apply(r.max()), m.apply({r.x + r.width, r.y})};
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    std::array<Vec2, 4> corners = worldCorners();
    const RectTransform* top = this;
    while (const RectTransform* up = top->parentRectTransform()) top = up;
    // Without a canvas at the top, the corners stay in world space.
    if (!top->gameObject().getComponent<Canvas>()) return corners;
    const Affine toCanvas = top->transform().worldToLocal();
    // Shifts the origin from the canvas's pivot to its bottom-left corner: in an 800×600 canvas
    // with a centred pivot, local (0, 0) becomes (400, 300).
    const Vec2 origin = top->rect().min();
    for (Vec2& c : corners) c = toCanvas.apply(c) - origin;
    return corners;
}

Vec2 RectTransform::screenToLocal(Vec2 screenPoint) const {
    const_cast<RectTransform*>(this)->updateLayout();
    // The screen point is used as a world point, so this holds only where the two spaces coincide.
    return transform().inverseTransformPoint(screenPoint);
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    // Rect::contains is half-open, so points on the top and right edges are outside.
    return rect().contains(screenToLocal(screenPoint));
}

}  // namespace engine
