/*
 * Turns pointer events and interactability into a tint on the target graphic. The handlers only
 * set flags and call applyState, which works out the state afresh each time, as does the update in
 * every frame. While enabled, the object is registered with the FocusNavigator.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // A disabled object needs no tint now, because OnEnable applies the state.
    if (isActiveAndEnabled()) applyState(false);
}

bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    // Climbs from this object to the root; one enabled group that is not interactable is enough to
    // block it. A group with ignoreParentGroups ends the climb only after the other components on
    // its object were checked.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a press still shows after the pointer has left, and Disabled
    // overrides both.
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::applyState(bool instant) {
    if (transition != SelectionTransition::ColorTint) return;
    Graphic* target = targetGraphic.get();
    if (!target) return;
    Color tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    const float k = colors.colorMultiplier;
    // The multiplier scales alpha as well as the colour channels.
    target->crossFadeColor({tint.r * k, tint.g * k, tint.b * k, tint.a * k}, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::OnEnable() {
    FocusNavigator::current().add(*this);
    applyState(true);
}

void Selectable::OnDisable() {
    // Looked up as a pointer because the navigator may not exist at this point.
    if (FocusNavigator* focus = Engine::current().findService<FocusNavigator>()) focus->remove(*this);
    // Cleared before applyState, so that no press or hover survives until the object is enabled
    // again.
    pointerInside_ = pointerDown_ = false;
    applyState(true);
}

// Groups above may change interactability at any time; follow them.
void Selectable::Update() { applyState(false); }

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    applyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    applyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyState(false);
}

}  // namespace engine
