#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasDrawable.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class EventSystem;
class RectTransform;

/// Base of the UI's visible parts (images, texts): a colour, a rect to draw in and to take
/// pointer hits on, and a renderer tint that transitions (a button's colour tint) cross-fade.
/// The drawn colour is colour × renderer tint × the enclosing canvas groups' alpha.
class Graphic : public Component, public CanvasDrawable {
public:
    ~Graphic() override;

    Color color = Color::white();
    /// Whether the pointer can hit this graphic (an invisible one still blocks when set).
    bool raycastTarget = true;

    /// The object's rect transform (added when missing).
    RectTransform& rectTransform() const;
    /// The nearest canvas above (or on) the object; null outside any canvas.
    Canvas* canvas() const;

    Color rendererColor() const;
    void setRendererColor(Color tint);
    /// Fades the renderer tint to `target` over `duration` game seconds (0: at once); without
    /// useAlpha the alpha stays, without useRgb the colour channels stay.
    void crossFadeColor(Color target, float duration, bool useAlpha = true, bool useRgb = true);
    void crossFadeAlpha(float alpha, float duration);

    void drawInCanvas(RenderContext& context, const Affine& toPixels, float alpha) final;
    /// The geometry as it would be drawn now, in local canvas units. Textures are made only when
    /// asked for (a backend that keeps no pixels needs none).
    const UiGeometry& geometry(bool withTextures = true);

    /// The screen point is on the graphic's rect.
    virtual bool hitTest(Vec2 screenPoint) const;
    /// Whether a hit at the screen point stands: the graphic is active, and no group or mask
    /// from it up to its canvas turns the point away.
    bool raycast(Vec2 screenPoint) const;

    /// While active and enabled, the graphic is on the event system's list of pointer targets.
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void populate(UiGeometry& out, bool withTextures) = 0;

private:
    struct Layer;
    std::vector<Layer> effectLayers() const;
    void submit(RenderContext& context, const UiBatch& batch, const Affine& toPixels, const Layer& layer,
                Color tint);

    friend class EventSystem;
    EventSystem* events_ = nullptr;  // the system listing it, while listed
    std::size_t eventSlot_ = 0;      // its place on that list

    UiGeometry geometry_;
    std::vector<Vertex> scratch_;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    double fadeStart_ = 0.0;
    float fadeDuration_ = 0.0f;
};

}  // namespace engine
