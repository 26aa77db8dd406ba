#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Bottom, Top };

/// The rectangle of a UI object, placed relative to its parent's rectangle.
///
/// The anchors (0..1 of the parent rect) give a reference area in the parent; the pivot (0..1 of
/// this rect) is the point that sits at anchoredPosition from the reference point, which is the
/// anchor area interpolated by the pivot. The size is the anchor area's span plus sizeDelta, so
/// point anchors (min == max) make sizeDelta the size, and stretched anchors grow with the parent.
///
/// The object's Transform holds the resulting local position (plus rotation and scale), and game
/// code or tweens may move either: a local position set on the Transform is adopted as the
/// matching anchoredPosition, and a parent that changes size re-lays its children keeping their
/// anchoredPosition.
class RectTransform final : public Component {
public:
    /// The object's rect transform, added when it has none yet.
    static RectTransform& of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 value);
    void setAnchorMax(Vec2 value);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 value);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 value);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 value);

    /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
    /// relative to the upper-right anchor (insets from the anchor area).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);

    /// The rectangle in the object's local space: its origin is the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// The rectangle this object would have inside a parent rectangle `parentRect`.
    Rect rectIn(const Rect& parentRect) const;

    /// Changes sizeDelta so that the size along `axis` becomes `size`.
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Anchors the rect to one edge of the parent, `inset` from it and `size` long across it.
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    /// Corners in screen points (origin bottom-left, y up): bottom-left, top-left, top-right,
    /// bottom-right. For screen-space canvases the world space is the screen.
    std::array<Vec2, 4> worldCorners() const;
    /// The same corners in reference units of the root canvas, measured from its bottom-left
    /// corner (the screen is 0..width × 0..1280). Without a canvas: the world corners.
    std::array<Vec2, 4> canvasCorners() const;
    /// The screen point in this object's local space (the space of rect()).
    Vec2 screenToLocal(Vec2 screenPoint) const;
    bool containsScreenPoint(Vec2 screenPoint) const;

    /// The parent's rect transform; null at the top of a UI tree.
    RectTransform* parentRectTransform() const;
    /// Brings the local positions of this object and its ancestors up to date with their
    /// parents' rects (a screen resize shows up here before the next frame's layout).
    void updateLayout();
    /// Places this object in its parent's rect `parentRect`, then its children when its own size
    /// changed. Canvases call this walking their trees.
    void layoutIn(const Rect& parentRect);

private:
    Rect parentRect() const;
    /// updateLayout's work from the top of the tree down to this object; its rect.
    Rect layoutFromTop();
    Vec2 anchorReference(const Rect& parent) const;
    /// Adopts a local position written to the Transform since the last layout.
    void adoptTransformPosition() const;
    void place(const Rect& parent);
    /// Re-places the children after this rect went from `before` to `after`.
    void relayoutChildren(const Rect& before, const Rect& after);
    /// Runs a change of the rect's own values: adopt, change, re-place, re-lay children.
    template <class Change>
    void edit(Change change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};

    // What the last layout wrote to the Transform, to notice positions set there directly.
    mutable bool placed_ = false;
    mutable Vec2 placedPosition_{};
    mutable Vec2 placedReference_{};
    mutable const Transform* placedParent_ = nullptr;
};

}  // namespace engine
