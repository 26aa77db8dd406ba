#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Hands every pointer event on its object to listeners, for wiring behaviour from a layout
/// without a handler class. Taking all events, it also keeps drags from reaching a scroll view
/// above it.
class EventTrigger final : public Component,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public BeginDragHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public DropHandler {
public:
    UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    UiEvent<PointerEventData&> onBeginDrag, onDrag, onEndDrag, onDrop;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.invoke(e); }
    void OnDrop(PointerEventData& e) override { onDrop.invoke(e); }
};

}  // namespace engine
