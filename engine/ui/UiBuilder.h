#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

class Font;
class Graphic;
class Texture;
struct Sprite;

/// Fluent construction of UI trees on the 720 × 1280 reference canvas:
///
///     auto hud = UiBuilder::canvas("Hud", 10);
///     auto panel = hud.child("Panel").stretch(40, 200, 40, 200).image(panelSprite).sliced();
///     Button& ok = panel.child("Ok").anchor({0.5f, 0}).pivot({0.5f, 0}).position({0, 60}).size({300, 110})
///                      .image(buttonSprite, Color::rgb8(90, 200, 80)).button([] { close(); }).get<Button>();
///     panel.child("Title").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position({0, -30}).size({-60, 120})
///          .text("PAUSED", font, 72, Color::white(), TextAnchor::MiddleCenter).outline(Color::black(), {3, -3});
///
/// A new child starts as a fresh UI object does: anchored at the parent's centre, pivot centred,
/// at anchored position 0, 100 × 100. Setters change the object at once; get<T>() and the
/// accessors hand out what was made.
class UiBuilder {
public:
    /// A new root canvas (with its rect transform) drawn at `sortingOrder`.
    static UiBuilder canvas(std::string name, int sortingOrder = 0);
    explicit UiBuilder(GameObject& object);
    explicit UiBuilder(RectTransform& rect);

    UiBuilder child(std::string name) const;

    // ---- placement --------------------------------------------------------------------------
    UiBuilder& anchors(Vec2 min, Vec2 max);
    /// Both anchors at one point of the parent.
    UiBuilder& anchor(Vec2 point);
    /// Stretched over the whole parent, inset from each edge.
    UiBuilder& stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    UiBuilder& pivot(Vec2 pivot);
    UiBuilder& position(Vec2 anchoredPosition);
    UiBuilder& size(Vec2 sizeDelta);
    UiBuilder& rotation(float degrees);
    UiBuilder& scale(Vec2 scale);
    UiBuilder& scale(float uniform) { return scale(Vec2{uniform, uniform}); }
    UiBuilder& active(bool active);

    // ---- graphics ---------------------------------------------------------------------------
    /// An image (a flat rectangle without a sprite).
    UiBuilder& image(std::shared_ptr<const Sprite> sprite, Color color = Color::white());
    UiBuilder& sliced(float pixelsPerUnitMultiplier = 1.0f);
    UiBuilder& filled(FillMethod method, int origin, float amount = 1.0f, bool clockwise = true);
    UiBuilder& preserveAspect(bool keep = true);
    /// Sized to the image's sprite in pixels.
    UiBuilder& nativeSize();
    UiBuilder& rawImage(std::shared_ptr<const Texture> texture, Color color = Color::white());
    UiBuilder& text(std::string content, std::shared_ptr<Font> font, int fontSize, Color color = Color::white(),
                    TextAnchor alignment = TextAnchor::MiddleCenter);
    UiBuilder& bestFit(int minSize, int maxSize);
    UiBuilder& overflow(HorizontalWrapMode horizontal, VerticalWrapMode vertical);
    UiBuilder& fontStyle(FontStyle style);
    /// The colour of the object's graphic.
    UiBuilder& color(Color color);
    UiBuilder& raycastTarget(bool target);
    UiBuilder& outline(Color color, Vec2 distance = {2.0f, -2.0f});
    UiBuilder& shadow(Color color, Vec2 distance = {2.0f, -2.0f});

    // ---- behaviour --------------------------------------------------------------------------
    /// A button tinting the object's graphic; `onClick` (if any) becomes its first listener.
    UiBuilder& button(std::function<void()> onClick = {});
    UiBuilder& group(float alpha = 1.0f, bool interactable = true, bool blocksRaycasts = true);
    /// Clips the children to this rect.
    UiBuilder& mask();
    /// Any component, made with `args`.
    template <class T, class... Args>
    UiBuilder& with(Args&&... args) {
        object_->addComponent<T>(std::forward<Args>(args)...);
        return *this;
    }

    // ---- composite widgets ------------------------------------------------------------------
    /// Makes this object a scroll view: a ScrollRect over a masked "Viewport" child stretched
    /// over it, holding a "Content" child (full width and anchored at the top for a vertical
    /// view, full height and anchored at the left for a horizontal one, sized along the scroll
    /// by the caller). Returns a builder of the content.
    UiBuilder scrollContent(bool horizontal, bool vertical);
    /// Makes this object a left-to-right slider: a "Background" image over it and a "Fill Area"
    /// holding a "Fill" image; with a handle sprite, a "Handle Slide Area" holding a "Handle"
    /// `handleSize` wide.
    UiBuilder& slider(float minValue, float maxValue, float value, Color background, Color fill,
                      std::shared_ptr<const Sprite> handleSprite = {}, float handleSize = 40.0f);

    // ---- results ----------------------------------------------------------------------------
    GameObject& object() const { return *object_; }
    RectTransform& rect() const;
    /// The object's component of type T; throws std::logic_error when it has none.
    template <class T>
    T& get() const {
        if (T* found = object_->getComponent<T>()) return *found;
        throw std::logic_error("UI object '" + object_->name() + "' has no such component");
    }
    operator GameObject&() const { return *object_; }

private:
    Graphic& graphic() const;
    UiImage& imageComponent() const { return get<UiImage>(); }

    GameObject* object_;
};

}  // namespace engine
