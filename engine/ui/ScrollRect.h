#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

/// A scroll view: dragging inside it moves `content` within `viewport` (the scroll rect itself
/// when unset). Released, the content glides on with the drag's velocity, slowing by
/// decelerationRate per second (inertia); past an edge an elastic view pulls it back in about
/// `elasticity` seconds and resists dragging beyond, a clamped one stops at the edge.
///
/// For a paged list built on top: velocity()/setVelocity(), stopMovement(), dragging(),
/// normalizedPosition and the content's anchoredPosition are the levers; a component beside the
/// scroll rect that takes begin/end drag events receives them along with it.
class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    /// The fraction of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    /// Called with normalizedPosition() whenever the content moved.
    UiEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    /// 0..1 per axis: 0 shows the content's left/bottom edge, 1 its right/top edge.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value) { setNormalizedAxis(value, 0); }
    void setVerticalNormalizedPosition(float value) { setNormalizedAxis(value, 1); }

    /// The viewport's rect, and the content's bounds in the viewport's space (grown to the
    /// viewport's size when smaller).
    Rect viewBounds();
    Rect contentBounds();

    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect();
    void updateBounds();
    Bounds measureContent();
    /// How far the content (moved by `delta`) must move to sit inside the view; zero if it does.
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 position);
    void setNormalizedAxis(float value, int axis);
    static float rubberDelta(float overStretching, float viewSize);

    Vec2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Bounds view_{}, content_{};
    Bounds prevView_{}, prevContent_{};
    Vec2 prevPosition_{};
    bool havePrevious_ = false;
};

}  // namespace engine
