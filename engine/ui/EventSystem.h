#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

/// Routes the primary pointer to the UI: each event the Input applies at the start of a frame
/// is raycast against the canvases (higher sortingOrder on top, later-drawn graphics on top
/// within a canvas) and turned into enter/exit, down, up, click, and drag events for the handler
/// interfaces (EventHandlers.h). A click is a release over the object that took the press; a
/// drag begins once the pointer has moved dragThresholdPixels() from where it went down.
/// The hover is refreshed every frame, so UI appearing under a still pointer is noticed. The
/// pointer targets are the graphics listed while active and enabled, so a raycast tests those
/// and no more: the trees are not walked.
class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;  // out of line: the scratch buffers hold a type this header only declares

    static EventSystem& current();
    /// The pointer is over a UI graphic that takes hits: world input ignores it then.
    static bool isPointerOverUI();

    /// The drag threshold in reference pixels; scaled to the screen as 1280 is to its height.
    float pixelDragThreshold = 10.0f;
    float dragThresholdPixels() const;
    /// Two presses on one object within this many seconds count up clickCount.
    static constexpr double kDoubleClickSeconds = 0.3;

    /// The topmost hit at a screen point (invalid when no UI graphic takes it).
    RaycastResult raycast(Vec2 screenPoint);
    /// Every hit at the point, topmost first.
    std::vector<RaycastResult> raycastAll(Vec2 screenPoint);

    const PointerEventData& pointer() const { return pointer_; }
    /// The object receiving the current press (null when the pointer is up).
    GameObject* pressedObject() const { return pointer_.pointerPress.get(); }

    // Canvases and graphics register while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addGraphic(Graphic& graphic);
    void removeGraphic(Graphic& graphic);
    /// Enabled canvases in the order they were enabled.
    std::vector<Canvas*> canvases() const;

private:
    void onPointer(const PointerEvent& event);
    void moveTo(Vec2 position);
    void refreshHover();
    void updateHover(GameObject* target);
    void press();
    /// A cancelled release (the touch taken by something else) clicks and drops nothing.
    void release(bool cancelled = false);
    void drag();
    void setPointerPress(GameObject* object);
    /// Fills hits_ with every hit at the point, topmost first. The buffers are kept between
    /// calls: the hover is refreshed every frame the pointer is down.
    void collectHits(Vec2 screenPoint);

    struct Hit {
        RaycastResult result;
        std::size_t canvasRank = 0;
        std::size_t path = 0;  // its drawing path in paths_
    };
    /// The place of the root canvas above `graphic` in the enabling order; size_t(-1) when it has
    /// none or that canvas is off.
    std::size_t rootCanvasRank(const Graphic& graphic) const;
    /// Fills `out` with the graphic's drawing path from `root` down, which sorts as the canvas
    /// draws: an object's own graphics before its children, siblings in sibling order.
    static void drawingPath(const Graphic& graphic, const Canvas& root, std::vector<int>& out);

    Engine& engine_;
    PointerEventData pointer_;
    bool pointerKnown_ = false;
    bool held_ = false;
    std::int64_t lastEventFrame_ = -1;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<Hit> hits_;
    std::vector<std::vector<int>> paths_;  // kept for their room, one per hit
};

}  // namespace engine
