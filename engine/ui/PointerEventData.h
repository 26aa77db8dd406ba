#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

/// The topmost UI graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vec2 screenPosition;
    int sortingOrder = 0;  // of the graphic's canvas
    int depth = -1;        // drawing position among the hits in its canvas, higher is on top

    bool isValid() const { return static_cast<bool>(gameObject); }
};

/// The state of the pointer as the UI handlers see it. Positions are screen points (origin
/// bottom-left, y up). One instance lives for the whole run and is handed to every handler.
class PointerEventData {
public:
    Vec2 position;
    Vec2 delta;           // movement since the previous pointer event
    Vec2 pressPosition;
    Vec2 scrollDelta;

    RaycastResult pointerCurrentRaycast;  // under the pointer now
    RaycastResult pointerPressRaycast;    // under the pointer when it went down
    Ref<GameObject> pointerEnter;         // the hovered object
    std::vector<Ref<GameObject>> hovered;  // it and its parents that received enter
    Ref<GameObject> pointerPress;         // the object that took the press (gets up and click)
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;      // what was hit at the press, handler or not
    Ref<GameObject> pointerDrag;          // the object receiving drag events

    bool eligibleForClick = false;
    bool dragging = false;
    /// Set false in OnInitializePotentialDrag to start dragging at the first move (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;

    bool used = false;
    void use() { used = true; }
    bool isPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine
