#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Calls onClick when the pointer is released over it after going down on it, if interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    /// Clicks it from code (does nothing when it is inactive or not interactable).
    void press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
