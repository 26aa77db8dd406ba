#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class CanvasDrawable;
class Graphic;
class RenderContext;

/// One drawable of a canvas, in drawing order, with what the tree above it applies.
struct CanvasEntry {
    Component* component = nullptr;
    CanvasDrawable* drawable = nullptr;
    Graphic* graphic = nullptr;       // set when the drawable is a UI graphic (pointer targets)
    float alpha = 1.0f;                // product of the enclosing canvas groups
    std::optional<RectInt> clip;       // backend pixels, from the enclosing masks
    bool visible = true;               // false for a hidden mask graphic or a fully clipped one
};

/// A screen-space overlay canvas: the root of a UI tree drawn over the world.
///
/// The canvas is scaled from the 720 × 1280 reference by the screen height: one reference unit is
/// scaleFactor() = Screen::height() / 1280 pixels, and the canvas rect is Screen::width() /
/// scaleFactor() by 1280 units. Its transform puts its pivot (the centre) at the screen centre
/// with that scale, so world positions below it are screen points (origin bottom-left, y up).
///
/// Canvases draw by sortingOrder (higher on top, equal orders in the order they were enabled),
/// each tree in hierarchy order: a parent before its children, siblings in sibling order. A
/// canvas below another canvas is part of that canvas's tree.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    /// Screen pixels per reference unit.
    static float scaleFactor();
    /// Lays out every enabled root canvas now (positions read right after a screen resize).
    static void forceUpdateCanvases();

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    /// The canvas rect in reference units.
    Vec2 size() const;

    /// Matches the canvas's transform and rect to the current screen; cheap when nothing changed.
    void fitScreen();
    /// Lays out the tree and lists its drawables in drawing order.
    void collect(std::vector<CanvasEntry>& out);
    void draw(RenderContext& context);

    /// Screen points to backend pixels (top-left origin, y down).
    static Affine screenToPixels();

    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    int overlayId_ = 0;
    std::vector<CanvasEntry> entries_;
};

}  // namespace engine
