/*
 * Pointer clicks and presses from code pass one check before onClick runs.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Button::OnPointerClick(PointerEventData&) { press(); }

}  // namespace engine
