/*
 * Builds UI object trees through builders that each wrap a plain pointer to one GameObject and
 * apply every setter to it at once. Setters return the same builder for chaining, while canvas(),
 * child() and scrollContent() return a builder of a newly made object. Calls such as image(),
 * text() and button() reuse a component that is already there, but refining calls such as sliced()
 * or bestFit() throw when theirs is missing, so the order within a chain matters. The composite
 * widgets are assembled from these same calls, then hand the child rects to a ScrollRect or
 * Slider. A builder doesn't own its object and must not be used after the object is gone.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Looks for the component before adding one, so repeating a call such as image() updates the same
// component instead of stacking a second one.
template <class T>
T& ensure(GameObject& object) {
    if (T* existing = object.getComponent<T>()) return *existing;
    return object.addComponent<T>();
}

}  // namespace

UiBuilder UiBuilder::canvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::create(std::move(name));
    RectTransform::of(object);
    object.addComponent<Canvas>().setSortingOrder(sortingOrder);
    return UiBuilder(object);
}

UiBuilder::UiBuilder(GameObject& object) : object_(&object) { RectTransform::of(object); }

UiBuilder::UiBuilder(RectTransform& rect) : object_(&rect.gameObject()) {}

// Const because only the new object changes: this builder stays on the parent, and whatever is
// chained after child() applies to the child.
UiBuilder UiBuilder::child(std::string name) const {
    GameObject& made = GameObject::create(std::move(name), &object_->transform());
    RectTransform::of(made).setAnchoredPosition({0.0f, 0.0f});
    return UiBuilder(made);
}

RectTransform& UiBuilder::rect() const { return RectTransform::of(*object_); }

// Serves color() and raycastTarget(), which work on an image or a text alike. Throws
// std::logic_error when neither has been made, so those setters must follow image(), rawImage() or
// text().
Graphic& UiBuilder::graphic() const {
    if (Graphic* g = object_->getComponent<Graphic>()) return *g;
    throw std::logic_error("UI object '" + object_->name() + "' has no image or text yet");
}

// ---- placement -----------------------------------------------------------------------------

UiBuilder& UiBuilder::anchors(Vec2 min, Vec2 max) {
    rect().setAnchors(min, max);
    return *this;
}

UiBuilder& UiBuilder::anchor(Vec2 point) { return anchors(point, point); }

// The insets are positive inwards, but the max offset is measured from the parent's top right
// corner, hence the negated right and top. With stretch(40, 200, 40, 200) the offsets are (40,
// 200) and (-40, -200), which leaves 640 × 880 of a 720 × 1280 parent.
UiBuilder& UiBuilder::stretch(float left, float bottom, float right, float top) {
    RectTransform& r = rect();
    r.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r.setOffsetMin({left, bottom});
    r.setOffsetMax({-right, -top});
    return *this;
}

UiBuilder& UiBuilder::pivot(Vec2 value) {
    rect().setPivot(value);
    return *this;
}

UiBuilder& UiBuilder::position(Vec2 anchoredPosition) {
    rect().setAnchoredPosition(anchoredPosition);
    return *this;
}

// The size is relative to the span between the anchors: with both at one point it is the plain
// size, while between anchors at x 0 and 1 a width of -60 means 60 less than the parent.
UiBuilder& UiBuilder::size(Vec2 sizeDelta) {
    rect().setSizeDelta(sizeDelta);
    return *this;
}

UiBuilder& UiBuilder::rotation(float degrees) {
    object_->transform().setLocalRotation(degrees);
    return *this;
}

UiBuilder& UiBuilder::scale(Vec2 value) {
    object_->transform().setLocalScale(value);
    return *this;
}

UiBuilder& UiBuilder::active(bool on) {
    object_->setActive(on);
    return *this;
}

// ---- graphics ------------------------------------------------------------------------------

UiBuilder& UiBuilder::image(std::shared_ptr<const Sprite> sprite, Color tint) {
    // On an object that already has an image only the sprite and tint are replaced; the type, fill
    // and aspect settings from earlier calls stay.
    UiImage& img = ensure<UiImage>(*object_);
    img.sprite = std::move(sprite);
    img.color = tint;
    return *this;
}

UiBuilder& UiBuilder::sliced(float pixelsPerUnitMultiplier) {
    UiImage& img = imageComponent();
    img.type = ImageType::Sliced;
    img.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    return *this;
}

UiBuilder& UiBuilder::filled(FillMethod method, int origin, float amount, bool clockwise) {
    UiImage& img = imageComponent();
    img.type = ImageType::Filled;
    img.fillMethod = method;
    img.fillOrigin = origin;
    img.fillAmount = amount;
    img.fillClockwise = clockwise;
    return *this;
}

UiBuilder& UiBuilder::preserveAspect(bool keep) {
    imageComponent().preserveAspect = keep;
    return *this;
}

UiBuilder& UiBuilder::nativeSize() {
    imageComponent().setNativeSize();
    return *this;
}

UiBuilder& UiBuilder::rawImage(std::shared_ptr<const Texture> texture, Color tint) {
    RawImage& img = ensure<RawImage>(*object_);
    img.texture = std::move(texture);
    img.color = tint;
    return *this;
}

UiBuilder& UiBuilder::text(std::string content, std::shared_ptr<Font> font, int fontSize, Color tint,
                           TextAnchor alignment) {
    Text& t = ensure<Text>(*object_);
    t.text = std::move(content);
    t.font = std::move(font);
    t.fontSize = fontSize;
    t.color = tint;
    t.alignment = alignment;
    return *this;
}

UiBuilder& UiBuilder::bestFit(int minSize, int maxSize) {
    Text& t = get<Text>();
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = minSize;
    t.resizeTextMaxSize = maxSize;
    return *this;
}

UiBuilder& UiBuilder::overflow(HorizontalWrapMode horizontal, VerticalWrapMode vertical) {
    Text& t = get<Text>();
    t.horizontalOverflow = horizontal;
    t.verticalOverflow = vertical;
    return *this;
}

UiBuilder& UiBuilder::fontStyle(FontStyle style) {
    get<Text>().fontStyle = style;
    return *this;
}

UiBuilder& UiBuilder::color(Color tint) {
    graphic().color = tint;
    return *this;
}

UiBuilder& UiBuilder::raycastTarget(bool target) {
    graphic().raycastTarget = target;
    return *this;
}

// Uses addComponent rather than ensure, so each call adds another effect and several can be
// combined on one object.
UiBuilder& UiBuilder::outline(Color tint, Vec2 distance) {
    Outline& o = object_->addComponent<Outline>();
    o.effectColor = tint;
    o.effectDistance = distance;
    return *this;
}

UiBuilder& UiBuilder::shadow(Color tint, Vec2 distance) {
    Shadow& s = object_->addComponent<Shadow>();
    s.effectColor = tint;
    s.effectDistance = distance;
    return *this;
}

// ---- behaviour -----------------------------------------------------------------------------

UiBuilder& UiBuilder::button(std::function<void()> onClick) {
    Button& b = ensure<Button>(*object_);
    // The graphic is looked up now, not at click time, so image() or text() must come earlier in
    // the chain; otherwise the target is null. An image added later isn't picked up.
    b.targetGraphic = object_->getComponent<Graphic>();
    // An empty std::function is skipped because calling one would throw. Calling button() again
    // keeps the earlier listeners and adds this one after them.
    if (onClick) b.onClick.addListener(std::move(onClick));
    return *this;
}

UiBuilder& UiBuilder::group(float alpha, bool interactable, bool blocksRaycasts) {
    CanvasGroup& g = ensure<CanvasGroup>(*object_);
    g.alpha = alpha;
    g.interactable = interactable;
    g.blocksRaycasts = blocksRaycasts;
    return *this;
}

UiBuilder& UiBuilder::mask() {
    ensure<RectMask2D>(*object_);
    return *this;
}

// ---- composite widgets ---------------------------------------------------------------------

UiBuilder UiBuilder::scrollContent(bool horizontal, bool vertical) {
    // Drags that start between the items need something to hit.
    if (!object_->getComponent<Graphic>()) image(nullptr, Color::clear());
    // Copying the builder out of the chain is fine although child() returns a temporary: the copy
    // takes only the object pointer, and the object lives on in the tree.
    UiBuilder view = child("Viewport").stretch().mask().image(nullptr, Color::clear());
    UiBuilder content = view.child("Content");
    // The content is tied to the edge where scrolling starts and spans the parent on the other
    // axis, so a size of 0 there means exactly the viewport's width or height. The caller sets
    // only the size along the scroll. Scrolling both ways (or neither) pins the content to the top
    // left corner, and the caller sizes both axes.
    if (vertical && !horizontal) content.anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).size({0, 0});
    else if (horizontal && !vertical) content.anchors({0, 0}, {0, 1}).pivot({0, 0.5f}).size({0, 0});
    else content.anchor({0, 1}).pivot({0, 1});
    ScrollRect& scroll = ensure<ScrollRect>(*object_);
    scroll.horizontal = horizontal;
    scroll.vertical = vertical;
    scroll.viewport = &view.rect();
    scroll.content = &content.rect();
    return content;
}

UiBuilder& UiBuilder::slider(float minValue, float maxValue, float value, Color background, Color fill,
                             std::shared_ptr<const Sprite> handleSprite, float handleSize) {
    child("Background").stretch().image(nullptr, background);
    UiBuilder fillArea = child("Fill Area").stretch();
    UiBuilder fillPart = fillArea.child("Fill").stretch().image(nullptr, fill);
    // The component is reused if present, but the child objects are made anew by each call, so
    // slider() is meant to be called once per object.
    Slider& s = ensure<Slider>(*object_);
    s.fillRect = &fillPart.rect();
    if (handleSprite) {
        // Insetting the area by half the handle at both ends keeps the handle inside the slider.
        // With a handleSize of 40 the area starts 20 in, and a handle centred on its left edge
        // covers 0 to 40 of the slider.
        UiBuilder area = child("Handle Slide Area").stretch(handleSize * 0.5f, 0.0f, handleSize * 0.5f, 0.0f);
        UiBuilder handle = area.child("Handle").anchors({0, 0}, {0, 1}).size({handleSize, 0}).image(handleSprite);
        s.handleRect = &handle.rect();
        s.targetGraphic = &handle.get<UiImage>();
    } else {
        // Without a handle the fill image becomes the target graphic, so the slider has one in
        // both cases.
        s.targetGraphic = &fillPart.get<UiImage>();
    }
    // The limits go in before the value, and updateVisuals() comes last, once the rects, the range
    // and the value are all in place.
    s.setMinValue(minValue);
    s.setMaxValue(maxValue);
    s.setValueWithoutNotify(value);
    s.updateVisuals();
    return *this;
}

}  // namespace engine
