#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

/// A horizontal paged list. It sits beside a ScrollRect; the children of the scroll rect's
/// content are the pages, laid side by side one page width apart. After a drag the content
/// glides until the nearest page is centred in the viewport; a fling (a release faster than
/// flingSpeed) turns at least one page in its direction.
///
/// Layout: the viewport's pivot is its centre, the content's pivot its left edge, and a page's
/// local x is its left edge, page i at i × pageStep(). So with c the content's local x and p a
/// page's local x, the page's centre is c + p + pageStep() / 2 from the viewport's centre.
///
/// Events: onSelectionChangeStart fires when the list starts to move from rest (a drag begins or
/// an animated page change starts), onSelectionChangeEnd(page) once it has come to rest on a
/// page; each start is followed by exactly one end. An immediate page change fires neither, but
/// ends a move under way.
///
/// Pages as wide as the viewport keep the scroll view's edge stretch; narrower pages (neighbours
/// peeking in) make it unrestricted, the snap alone bringing the end pages back.
class PagedScrollSnap : public Behaviour, public BeginDragHandler, public EndDragHandler {
public:
    /// The width of one page; 0 (the default) takes the viewport's width.
    float pageWidth = 0.0f;
    /// Seconds the glide onto a page takes.
    float snapDuration = 0.25f;
    /// Release speed (units per second) above which a drag counts as a fling.
    float flingSpeed = 600.0f;
    /// The page shown at start, unless a page was set before.
    int startingPage = 0;

    UiEvent<> onSelectionChangeStart;
    UiEvent<int> onSelectionChangeEnd;

    /// The scroll view beside this control (null when there is none).
    ScrollRect* scrollRect() const;
    int pageCount() const;
    /// The page the list rests on, or heads for while it glides.
    int currentPage() const { return currentPage_; }
    /// The object of the current page; null when the list has no pages.
    GameObject* currentPageObject() const;
    /// The page objects in page order (the content's children).
    std::vector<GameObject*> pageObjects() const;
    /// The width of one page as laid out.
    float pageStep() const;
    /// The content's local position (relative to the viewport's pivot).
    Vec2 contentLocalPosition() const;
    /// True from a drag's begin or an animated change's start until the list rests on a page.
    bool moving() const { return moving_; }

    /// Pages to `page` (clamped to the pages there are), gliding or at once.
    void goToPage(int page, bool animate = true);
    void nextPage() { goToPage(currentPage_ + 1); }
    void previousPage() { goToPage(currentPage_ - 1); }
    /// Sets the current page without animation or events; call updateLayout() to show it.
    void setCurrentPage(int page);
    /// Lays the pages out again (after pages were added or removed, or the viewport resized) and
    /// puts the content at rest on the current page.
    void updateLayout();

    void Awake() override;
    void Start() override;
    /// The glide runs before the scroll view's LateUpdate, so it reports the move that frame.
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    RectTransform* content() const;
    float viewportWidth() const;
    /// The content's anchored x at which `page` is centred.
    float restingX(int page) const;
    /// The page whose centre is nearest the viewport's centre.
    int nearestPage() const;
    int clampPage(int page) const;
    void beginMoving();
    void startGlide(int page);
    void finishGlide();
    void trackDragVelocity();

    Ref<ScrollRect> scroll_;
    int currentPage_ = 0;
    bool pageChosen_ = false;
    bool moving_ = false;
    bool dragging_ = false;
    bool gliding_ = false;
    float glideFrom_ = 0.0f;
    float glideTo_ = 0.0f;
    float glideTime_ = 0.0f;
    float dragVelocity_ = 0.0f;
    float lastDragX_ = 0.0f;
    int dragStartPage_ = 0;
};

}  // namespace engine
