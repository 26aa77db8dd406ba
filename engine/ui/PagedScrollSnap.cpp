/*
 * Keeps a scroll rect's content resting on one of its pages. A drag cancels any glide and has its
 * speed sampled each LateUpdate; its release picks a page, and Update then eases the content there
 * until finishGlide closes the move. currentPage_ is already the destination while a glide runs,
 * whereas a drag leaves it alone until release. moving_ spans the whole move, drag and glide
 * together, and pairs the start event with the end event. Resting positions count on the anchors
 * and pivots that updateLayout sets, so it has to run before they mean anything.
 */
#include "engine/ui/PagedScrollSnap.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Fast at first, slowing towards the end: halfway through the time, 0.75 of the way is done.
float easeOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

// ---- queries -------------------------------------------------------------------------------

ScrollRect* PagedScrollSnap::scrollRect() const { return scroll_ ? scroll_.get() : getComponent<ScrollRect>(); }

RectTransform* PagedScrollSnap::content() const {
    ScrollRect* scroll = scrollRect();
    return scroll && scroll->content ? scroll->content.get() : nullptr;
}

int PagedScrollSnap::pageCount() const {
    RectTransform* c = content();
    return c ? c->gameObject().transform().childCount() : 0;
}

std::vector<GameObject*> PagedScrollSnap::pageObjects() const {
    std::vector<GameObject*> pages;
    if (RectTransform* c = content())
        for (Transform* child : c->gameObject().transform().children()) pages.push_back(&child->gameObject());
    return pages;
}

GameObject* PagedScrollSnap::currentPageObject() const {
    const std::vector<GameObject*> pages = pageObjects();
    if (pages.empty()) return nullptr;
    // Clamped again here, as pages may have been removed since currentPage_ was set.
    return pages[static_cast<std::size_t>(clampPage(currentPage_))];
}

float PagedScrollSnap::viewportWidth() const {
    ScrollRect* scroll = scrollRect();
    if (!scroll) return 0.0f;
    if (scroll->viewport) return scroll->viewport->rect().width;
    RectTransform* own = getComponent<RectTransform>();
    return own ? own->rect().width : 0.0f;
}

float PagedScrollSnap::pageStep() const { return pageWidth > 0.0f ? pageWidth : viewportWidth(); }

Vec2 PagedScrollSnap::contentLocalPosition() const {
    RectTransform* c = content();
    return c ? c->gameObject().transform().localPosition() : Vec2{};
}

// The content hangs by its left edge from the viewport's centre, so it moves left by the pages
// before this one plus half a page. With a step of 400, page 2 rests at -(800 + 200) = -1000.
float PagedScrollSnap::restingX(int page) const {
    const float w = pageStep();
    return -(static_cast<float>(page) * w + w * 0.5f);
}

// The inner max keeps the upper bound from dropping to -1 in an empty list, which std::clamp does
// not allow; the result is then 0.
int PagedScrollSnap::clampPage(int page) const { return std::clamp(page, 0, std::max(0, pageCount() - 1)); }

int PagedScrollSnap::nearestPage() const {
    RectTransform* c = content();
    const float w = pageStep();
    if (!c || w <= 0.0f) return currentPage_;
    // The inverse of restingX: at -1000 with a step of 400 this gives 2, and at -700 it gives
    // 1.25, which rounds to page 1.
    const float pages = (-c->anchoredPosition().x - w * 0.5f) / w;
    if (!std::isfinite(pages)) return currentPage_;
    // Clamp before converting so a content flung far away cannot overflow the int.
    const float limit = static_cast<float>(std::max(0, pageCount() - 1));
    return static_cast<int>(std::nearbyint(std::clamp(pages, 0.0f, limit)));
}

// ---- paging --------------------------------------------------------------------------------

void PagedScrollSnap::setCurrentPage(int page) {
    // Stops Start from replacing this choice with startingPage.
    pageChosen_ = true;
    currentPage_ = clampPage(page);
}

void PagedScrollSnap::goToPage(int page, bool animate) {
    if (!animate) {
        // Cleared before updateLayout, which would otherwise only redirect the glide instead of
        // placing the content.
        gliding_ = false;
        setCurrentPage(page);
        updateLayout();
        // During a drag the move stays open, so its end event waits for the release and the glide
        // after it.
        if (!dragging_) finishGlide();  // a move already under way ends here
        return;
    }
    if (dragging_ || !content()) return;
    pageChosen_ = true;
    // The start event goes out before startGlide changes currentPage_, so its listeners still see
    // the page being left.
    beginMoving();
    startGlide(clampPage(page));
}

void PagedScrollSnap::updateLayout() {
    RectTransform* c = content();
    if (!c) return;
    const float w = pageStep();
    const std::vector<GameObject*> pages = pageObjects();
    // Only the horizontal anchors and pivot are forced; the vertical ones keep their values, for
    // the content and for the pages.
    c->setAnchors({0.5f, c->anchorMin().y}, {0.5f, c->anchorMax().y});
    c->setPivot({0.0f, c->pivot().y});
    c->setSizeWithCurrentAnchors(RectAxis::Horizontal, w * static_cast<float>(pages.size()));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        RectTransform& page = RectTransform::of(*pages[i]);
        page.setAnchors({0.0f, page.anchorMin().y}, {0.0f, page.anchorMax().y});
        page.setPivot({0.0f, page.pivot().y});
        page.setSizeWithCurrentAnchors(RectAxis::Horizontal, w);
        page.setAnchoredPosition({static_cast<float>(i) * w, page.anchoredPosition().y});
    }
    currentPage_ = clampPage(currentPage_);
    // A running glide keeps its start and its clock and only gets a new target, so it still ends
    // centred if the page width changed.
    if (gliding_) glideTo_ = restingX(currentPage_);
    else c->setAnchoredPosition({restingX(currentPage_), c->anchoredPosition().y});
    if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();
}

void PagedScrollSnap::beginMoving() {
    // A drag that catches a glide continues the same move, so no second start event fires.
    if (moving_) return;
    moving_ = true;
    onSelectionChangeStart.invoke();
}

void PagedScrollSnap::startGlide(int page) {
    RectTransform* c = content();
    currentPage_ = page;
    gliding_ = true;
    glideFrom_ = c->anchoredPosition().x;
    glideTo_ = restingX(page);
    glideTime_ = 0.0f;
    if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();
}

void PagedScrollSnap::finishGlide() {
    gliding_ = false;
    if (!moving_) return;
    // Cleared before the event, so a listener that pages on from here opens a new move with its
    // own start event.
    moving_ = false;
    onSelectionChangeEnd.invoke(currentPage_);
}

// ---- frame and drag ------------------------------------------------------------------------

void PagedScrollSnap::Awake() { scroll_ = getComponent<ScrollRect>(); }

void PagedScrollSnap::Start() {
    // Pages narrower than the view leave its edges short of the end pages' resting places, and
    // the view's edge pull would fight them there; pages as wide as the view keep its stretch.
    if (ScrollRect* scroll = scrollRect(); scroll && pageStep() < viewportWidth())
        scroll->movementType = MovementType::Unrestricted;
    if (!pageChosen_) currentPage_ = clampPage(startingPage);
    updateLayout();
}

void PagedScrollSnap::OnDisable() {
    // Put away mid-move, the list still comes to rest on a page, and says so.
    dragging_ = false;
    // currentPage_ is the glide's target, or during a drag the page it set out from.
    if (moving_ && content()) content()->setAnchoredPosition({restingX(currentPage_), content()->anchoredPosition().y});
    finishGlide();
}

void PagedScrollSnap::trackDragVelocity() {
    const float dt = Time::deltaTime();
    const float x = content()->anchoredPosition().x;
    // A running average that smooths out uneven frames. At dt = 0.02 the weight is 0.2, so 10
    // units moved from standstill (500 per second) raise the speed to 100. The cap at 1 keeps a
    // long frame from overshooting.
    if (dt > 0.0f) dragVelocity_ = lerpUnclamped(dragVelocity_, (x - lastDragX_) / dt, std::min(1.0f, dt * 10.0f));
    lastDragX_ = x;
}

void PagedScrollSnap::LateUpdate() {
    if (dragging_ && content()) trackDragVelocity();
}

void PagedScrollSnap::Update() {
    RectTransform* c = content();
    if (!c || dragging_ || !gliding_) return;
    if (ScrollRect* scroll = scrollRect()) scroll->stopMovement();
    glideTime_ += Time::deltaTime();
    // A duration of 0 or less lands on the page in the first Update.
    const float t = snapDuration > 0.0f ? std::min(1.0f, glideTime_ / snapDuration) : 1.0f;
    c->setAnchoredPosition({lerpUnclamped(glideFrom_, glideTo_, easeOutQuad(t)), c->anchoredPosition().y});
    if (t >= 1.0f) finishGlide();
}

void PagedScrollSnap::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled() || !content()) return;
    dragging_ = true;
    // Dropped without finishGlide, so the end event is held back until this drag's own glide is
    // done.
    gliding_ = false;
    dragStartPage_ = currentPage_;
    dragVelocity_ = 0.0f;
    lastDragX_ = content()->anchoredPosition().x;
    beginMoving();
}

void PagedScrollSnap::OnEndDrag(PointerEventData&) {
    // OnDisable clears dragging_, so a release arriving after it starts no glide.
    if (!dragging_) return;
    dragging_ = false;
    if (!content()) return;
    // A fling adds to the nearest page rather than replacing it. Starting on page 2, a fast
    // release to the left near page 2 goes to 3, while one near page 4 stays at 4.
    int page = nearestPage();
    // The content moving left brings the next page in.
    if (dragVelocity_ < -flingSpeed) page = std::max(page, dragStartPage_ + 1);
    else if (dragVelocity_ > flingSpeed) page = std::min(page, dragStartPage_ - 1);
    startGlide(clampPage(page));
}

}  // namespace engine
