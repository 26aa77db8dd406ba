/*
 * Moves the content's anchoredPosition within a view in response to dragging, the wheel and its
 * own velocity. The pointer handlers place the content directly; LateUpdate then springs it back,
 * lets it glide or clamps it, measures the drag's velocity and reports changes. The shared state
 * is view_ and content_, both in the view's local space, which updateBounds has to refresh before
 * calculateOffset or the normalized positions use them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SmoothDamp.h"

namespace engine {
namespace {

// Gaps at an edge up to this size count as none, so rounding errors don't start a correction.
constexpr float kEdgeSlack = 0.001f;
constexpr float kStopSpeed = 1.0f;  // canvas units per second; slower glides stop

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The tolerance is absolute for values up to 1 and grows with the larger magnitude beyond that.
bool nearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)}); }

}  // namespace

RectTransform* ScrollRect::viewRect() {
    if (RectTransform* v = viewport.get()) return v;
    return &RectTransform::of(gameObject());
}

ScrollRect::Bounds ScrollRect::measureContent() {
    const Affine toView = viewRect()->transform().worldToLocal();
    // Starting from inverted infinities lets the first corner set both limits. Taking the extremes
    // of all four corners gives an upright box even when the content is rotated relative to the
    // view.
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vec2 corner : content->worldCorners()) {
        const Vec2 p = toView.apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollRect::updateBounds() {
    const Rect r = viewRect()->rect();
    view_ = {r.min(), r.max()};
    if (!content) {
        content_ = {};
        return;
    }
    const Bounds measured = measureContent();
    Vec2 size = measured.size();
    Vec2 centre = (measured.min + measured.max) * 0.5f;
    // Content smaller than the view counts as view-sized, lined up by its pivot.
    const Vec2 pivot = content->pivot();
    const Vec2 excess = view_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (at(excess, axis) <= 0.0f) continue;
        // Shifting the centre keeps the pivot's side in place. With a view 100 wide, content at
        // 0..60 and pivot 0, the excess is 40 and the centre moves from 30 to 50, so the bounds
        // become 0..100.
        at(centre, axis) -= at(excess, axis) * (at(pivot, axis) - 0.5f);
        at(size, axis) = at(view_.size(), axis);
    }
    content_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const Vec2 min = content_.min + delta, max = content_.max + delta;
    if (horizontal) {
        // A negative minOffset is a gap at the left, a positive maxOffset one at the right. With
        // the view at 0..100, content at 10..210 gives minOffset -10, the move that closes the
        // gap.
        const float maxOffset = view_.max.x - max.x, minOffset = view_.min.x - min.x;
        if (minOffset < -kEdgeSlack) offset.x = minOffset;
        else if (maxOffset > kEdgeSlack) offset.x = maxOffset;
    }
    if (vertical) {
        const float maxOffset = view_.max.y - max.y, minOffset = view_.min.y - min.y;
        if (maxOffset > kEdgeSlack) offset.y = maxOffset;
        else if (minOffset < -kEdgeSlack) offset.y = minOffset;
    }
    return offset;
}

float ScrollRect::rubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0.0f)) return 0.0f;
    // The result grows with the stretch but stays below viewSize: a stretch of 100 in a view of
    // 100 gives 1 - 1/1.55, about 0.355, so 35.5 units.
    const float pull = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
    return pull * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::setContentAnchoredPosition(Vec2 position) {
    const Vec2 current = content->anchoredPosition();
    // An axis that is switched off keeps its present position, whatever the caller asked for.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        content->setAnchoredPosition(position);
        updateBounds();
    }
}

// ---- frame ---------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    if (!content) return;
    updateBounds();
    const float dt = Time::deltaTime();
    Vec2 offset = calculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        const Vec2 current = content->anchoredPosition();
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && at(offset, axis) != 0.0f) {
                float speed = at(velocity_, axis);
                // A wheel event since the last frame makes the spring three times slower.
                const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                at(position, axis) = smoothDamp(at(current, axis), at(current, axis) + at(offset, axis), speed, smoothTime, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0.0f;
                at(velocity_, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the glide independent of the frame rate: at 0.135,
                // two frames of half a second each keep about 0.367, together 0.135.
                at(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::abs(at(velocity_, axis)) < kStopSpeed) at(velocity_, axis) = 0.0f;
                at(position, axis) += at(velocity_, axis) * dt;
            } else {
                at(velocity_, axis) = 0.0f;
            }
        }
        // content_ still describes the position before this move, so the planned displacement is
        // passed in.
        if (movementType == MovementType::Clamped) position += calculateOffset(position - current);
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // prevPosition_ still holds the last reported position here, so this has to run before the
        // block below overwrites it.
        const Vec2 dragged = (content->anchoredPosition() - prevPosition_) / dt;
        // The blend smooths uneven drags: a frame of 0.02 s takes a fifth of the new speed, and
        // one of 0.1 s or longer takes all of it.
        velocity_ = Vec2::lerpUnclamped(velocity_, dragged, std::min(1.0f, dt * 10.0f));
    }
    const Vec2 now = content->anchoredPosition();
    // The first frame always reports, and so does a change of size without movement. The new
    // values are stored before the call, so a position set by a listener counts as a change in the
    // next frame.
    if (!havePrevious_ || !(view_ == prevView_) || !(content_ == prevContent_) || now != prevPosition_) {
        havePrevious_ = true;
        prevView_ = view_;
        prevContent_ = content_;
        prevPosition_ = now;
        onValueChanged.invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable() {
    // Clearing this state keeps a re-enabled view from resuming an old drag or glide.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// ---- pointer -------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    updateBounds();
    // OnDrag works from these two starting points and not from the previous event, so the
    // rubber-band reduction doesn't compound from event to event.
    pointerStartLocal_ = viewRect()->screenToLocal(eventData.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    const Vec2 local = viewRect()->screenToLocal(eventData.position);
    updateBounds();
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = calculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge; an elastic view then lets part of the overshoot
    // back out. Dragged 100 past the edge of a view of 100, it ends 35.5 beyond it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows ever more reluctantly.
        if (offset.x != 0.0f) position.x -= rubberDelta(offset.x, view_.size().x);
        if (offset.y != 0.0f) position.y -= rubberDelta(offset.y, view_.size().y);
    }
    setContentAnchoredPosition(position);
}

// velocity_ is kept, so the next LateUpdate can carry on with the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    updateBounds();
    // A wheel turned up scrolls towards the top: the content moves down.
    Vec2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    if (vertical && !horizontal) {
        // A view that scrolls along one axis takes the stronger wheel direction, so an ordinary
        // vertical wheel also moves a horizontal list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    scrolling_ = true;
    const Vec2 current = content->anchoredPosition();
    Vec2 position = current + delta * scrollSensitivity;
    // Only a clamped view is limited here; an elastic one may overshoot and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += calculateOffset(position - current);
    setContentAnchoredPosition(position);
}

// ---- positions -----------------------------------------------------------------------------

Vec2 ScrollRect::normalizedPosition() {
    updateBounds();
    Vec2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        // With the view at 0..100 and content at -50..250, 50 of the 200 hidden units lie to the
        // left, giving 0.25. Content no larger than the view hides nothing, so it yields just 0 or
        // 1 and avoids dividing by zero.
        const float contentSize = at(content_.size(), axis), viewSize = at(view_.size(), axis);
        if (contentSize <= viewSize || nearlyEqual(contentSize, viewSize))
            at(out, axis) = at(view_.min, axis) > at(content_.min, axis) ? 1.0f : 0.0f;
        else
            at(out, axis) = (at(view_.min, axis) - at(content_.min, axis)) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalizedAxis(position.x, 0);
    setNormalizedAxis(position.y, 1);
}

void ScrollRect::setNormalizedAxis(float value, int axis) {
    if (!content || std::isnan(value)) return;
    updateBounds();
    const float hidden = at(content_.size(), axis) - at(view_.size(), axis);
    // The inverse of normalizedPosition: for a value of 0.25 and 200 hidden units, the content's
    // lower edge goes 50 below the view's. Values outside 0..1 are not limited.
    const float contentMin = at(view_.min, axis) - value * hidden;
    Vec2 anchored = content->anchoredPosition();
    const float target = at(anchored, axis) + contentMin - at(content_.min, axis);
    if (std::abs(at(anchored, axis) - target) <= 0.01f) return;
    at(anchored, axis) = target;
    // Written directly, so this also moves an axis that is switched off for dragging.
    content->setAnchoredPosition(anchored);
    // Otherwise an earlier glide would carry the content away from the position just set.
    at(velocity_, axis) = 0.0f;
    updateBounds();
}

Rect ScrollRect::viewBounds() {
    updateBounds();
    return Rect::fromMinMax(view_.min, view_.max);
}

Rect ScrollRect::contentBounds() {
    updateBounds();
    return Rect::fromMinMax(content_.min, content_.max);
}

}  // namespace engine
