#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace quenvale {

/// A horizontal scroll view that always comes to rest on one of five equal pages. A swipe of
/// more than 30 units moves at least one page its way, a longer one lands on the nearest page,
/// a shorter one springs back. Page i rests with the content's anchored x at -i × W / 5 (W the
/// content's width), so Index runs from 0 (first page) down to -4 (fifth).
class SnapScrollRect : public engine::ScrollRect {
public:
    using CallBack = std::function<void()>;

    static constexpr int PAGE_COUNT = 5;
    static constexpr float SWIPE_THRESHOLD = 30.0f;
    static constexpr float SNAP_DURATION = 0.3f;

    /// The page at rest: 0 for the first page down to -4 for the fifth.
    int Index = 0;
    /// The content's anchored position when the current drag began (the view is flat, so the
    /// third component, always 0, is not kept).
    engine::Vec2 oldAnchored{};

    /// The owner's page-change callback; none clears it.
    void SetEndCallBack(CallBack callBack) { _callBack = std::move(callBack); }
    /// Jumps to `index` without animation (no clamping, a running snap goes on), then calls back.
    void SetIndex(int index);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    /// The running snap; inactive once it has finished.
    const engine::Tween& SnapTween() const { return _tween; }

private:
    float ContentWidth() const;
    /// The page step of a drag snap: the content's width truncated, in integer division by five.
    int PageStep() const;

    CallBack _callBack;
    engine::Tween _tween;
};

}  // namespace quenvale
