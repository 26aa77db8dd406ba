#include "game/ui/SnapScrollRect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace quenvale {

namespace {

/// The nearest whole number to v, halves to even. Limited to -5..1: only its min or max with an
/// index that is then clamped to -4..0 matters, so the limit never changes a result but keeps
/// the conversion defined. None for a value that is not a number.
std::optional<int> NearestPage(float v) {
    if (!std::isfinite(v)) return std::nullopt;
    return static_cast<int>(std::nearbyint(std::clamp(v, -5.0f, 1.0f)));
}

}  // namespace

float SnapScrollRect::ContentWidth() const { return content ? content->rect().width : 0.0f; }

int SnapScrollRect::PageStep() const {
    const float width = ContentWidth();
    if (!std::isfinite(width)) return 0;
    return static_cast<int>(std::clamp(width, -1.0e9f, 1.0e9f)) / PAGE_COUNT;
}

void SnapScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    if (content) oldAnchored = content->anchoredPosition();
}

void SnapScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    engine::RectTransform* rect = content.get();
    if (!rect) return;
    const int step = PageStep();
    const float x = rect->anchoredPosition().x;
    const float dx = oldAnchored.x - x;
    const std::optional<int> nearest = step != 0 ? NearestPage(x / static_cast<float>(step)) : std::nullopt;
    if (dx > SWIPE_THRESHOLD) {
        Index -= 1;
        if (nearest) Index = std::min(Index, *nearest);
    } else if (dx < -SWIPE_THRESHOLD) {
        Index += 1;
        if (nearest) Index = std::max(Index, *nearest);
    }
    Index = std::clamp(Index, -(PAGE_COUNT - 1), 0);

    // The snap alone brings the content to rest: a glide left over from the drag would carry it
    // off the page once the snap ends.
    stopMovement();
    _tween.kill(false);
    engine::Ref<engine::RectTransform> target(rect);
    _tween = engine::tween::to(
        [target] { return target ? target->anchoredPosition().x : 0.0f; },
        [target](float value) {
            if (target) target->setAnchoredPosition({value, target->anchoredPosition().y});
        },
        static_cast<float>(step * Index), SNAP_DURATION, &rect->gameObject());
    if (_callBack) _callBack();
}

void SnapScrollRect::SetIndex(int index) {
    Index = index;
    if (engine::RectTransform* rect = content.get())
        rect->setAnchoredPosition({static_cast<float>(index) * ContentWidth() / static_cast<float>(PAGE_COUNT),
                                   rect->anchoredPosition().y});
    if (_callBack) _callBack();
}

}  // namespace quenvale
