/*
 * Turns pointer input into a value and the value into anchors. Presses and drags go through
 * dragTo, which measures the pointer along the container and passes a 0..1 share to
 * setNormalizedValue. Every value change ends in set, which clamps, stores, redraws and then
 * notifies, so listeners see the finished state. updateVisuals works the other way, from value_ to
 * the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

float& along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::clampValue(float v) const {
    // NaN would pass through std::clamp, so it becomes the minimum first. Ordering the bounds
    // keeps std::clamp defined when minValue_ is above maxValue_.
    if (std::isnan(v)) v = minValue_;
    float clamped = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) clamped = std::nearbyint(clamped);  // ties to even, as the rounding mode stands
    return clamped;
}

void Slider::set(float v, bool notify) {
    const float next = clampValue(v);
    // The clamped value is compared, so dragging on past an end raises no further events.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
    // set returns early when the value survives the new range, yet its position still moves: 5 in
    // 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (std::abs(maxValue_ - minValue_) < 1e-6f) return 0.0f;
    return clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::setNormalizedValue(float normalized) {
    setValue(minValue_ + (maxValue_ - minValue_) * clamp01(normalized));
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 min{0, 0}, max{1, 1};
        auto* image = fill->getComponent<UiImage>();
        // A filled image keeps full anchors and shows the value by fillAmount alone; otherwise the
        // rect shrinks from one side, so a reversed slider at 0.3 spans 0.7 to 1.
        if (image && image->type == ImageType::Filled) image->fillAmount = n;
        else if (reversed()) along(min, axis()) = 1.0f - n;
        else along(max, axis()) = n;
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 min{0, 0}, max{1, 1};
        along(min, axis()) = along(max, axis()) = reversed() ? 1.0f - n : n;
        handle->setAnchors(min, max);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamps without notifying, so enabling raises no change event from here.
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    updateVisuals();
}

bool Slider::mayDrag() const { return isActiveAndEnabled() && isInteractable(); }

void Slider::dragTo(Vec2 screenPoint) {
    RectTransform* container = handleRect ? handleRect->parentRectTransform() : nullptr;
    if (!container && fillRect) container = fillRect->parentRectTransform();
    if (!container) return;
    const Rect area = container->rect();
    const float length = axis() == 0 ? area.width : area.height;
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (!(length > 0.0f)) return;
    Vec2 local = container->screenToLocal(screenPoint) - area.min() - grabOffset_;
    const float t = clamp01(along(local, axis()) / length);
    // On a track 200 long, a pointer 150 along gives 0.75, or 0.25 when reversed.
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!mayDrag()) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each press, so a grab offset from an earlier drag can't shift a press on the bare
    // track.
    grabOffset_ = {};
    if (RectTransform* handle = handleRect.get(); handle && handle->containsScreenPoint(eventData.pressPosition)) {
        // Grabbing the handle keeps it where it was taken rather than jumping its centre there.
        grabOffset_ = handle->screenToLocal(eventData.pressPosition);
        return;
    }
    dragTo(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (mayDrag()) dragTo(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
