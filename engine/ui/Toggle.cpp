/*
 * Keeps a toggle's on state, its fading graphic and its group in step. Toggles join their group
 * while enabled and leave it when disabled, so the group's list decides which of them exclude each
 * other. set stores the new state first, then lets the group turn the others off, and notifies
 * last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

namespace {
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        // Joins before toggledOn, so the group already counts this toggle as on while the others
        // go off.
        group->add(*this);
        if (isOn_) group->toggledOn(*this, true);
    }
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    // Switching off the group's last active toggle is undone here unless allowSwitchOff is set.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled() && (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff))) {
        isOn_ = true;
        g->toggledOn(*this, notify);
    }
    showState(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::showState(bool instant) {
    if (Graphic* g = graphic.get()) g->crossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kFadeSeconds);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->add(*this);
    showState(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_)
        if (Toggle* toggle = t.get(); toggle && toggle->isOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::add(Toggle& toggle) {
    // Removing first keeps each toggle listed once and also drops dead references.
    remove(toggle);
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::toggledOn(Toggle& toggle, bool notify) {
    // Iterates over a copy, since change listeners may alter toggles_ during the loop.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const auto& t : members) {
        Toggle* other = t.get();
        if (!other || other == &toggle) continue;
        if (notify) other->setIsOn(false);
        else other->setIsOnWithoutNotify(false);
    }
}

}  // namespace engine
