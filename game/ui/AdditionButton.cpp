/*
 * Awake wires one of two kinds of feedback, depending on EffectType. NOEFF listens to the button's
 * click and plays only the sound. The other types add an EventTrigger whose pointer-down handler
 * plays the sound, shrinks the object and may spawn a ring, and whose pointer-up handler restores
 * the size. The listener ids are kept so that OnDestroy can undo whichever wiring was made.
 */
#include "game/ui/AdditionButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameController.h"
#include "game/services/AudioController.h"
#include "game/ui/EffectButton.h"

namespace quenvale {

void AdditionButton::Awake() {
    if (EffectType == EFFECT_TYPE::NOEFF)
        AddClickSound();
    else
        AddPressTrigger();
}

void AdditionButton::OnDestroy() {
    // The listeners point at this component; the trigger or the button may outlive it.
    if (engine::EventTrigger* events = trigger.get()) {
        // With NOEFF no trigger was ever added, so this branch is skipped and the zero ids are
        // never used.
        events->onPointerDown.removeListener(_downListener);
        events->onPointerUp.removeListener(_upListener);
    }
    if (engine::Button* button = _button.get()) button->onClick.removeListener(_clickListener);
}

void AdditionButton::EffectOnDown() {
    PlayClick();
    engine::tween::scale(transform(), PRESSED_SCALE, SCALE_DURATION);
    // NORMAL matches neither test and gets only the sound and the shrink.
    if (EffectType == EFFECT_TYPE::CIRCLE) SpawnRing(DATA_RESOURCES::PREFAB::CIRCLE_BUTTON_EFFECT);
    if (EffectType == EFFECT_TYPE::RECTANGLE) SpawnRing(DATA_RESOURCES::PREFAB::REC_BUTTON_EFFECT);
}

void AdditionButton::EffectOnExit() { engine::tween::scale(transform(), 1.0f, SCALE_DURATION); }

void AdditionButton::PlayClick() {
    if (AudioController* audio = GameController::AudioController.get())
        audio->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_CLICK);
}

void AdditionButton::AddPressTrigger() {
    auto& events = gameObject().addComponent<engine::EventTrigger>();
    trigger = &events;
    // Both handlers capture a bare `this`, so their ids must be kept for OnDestroy to remove them
    // before the component is gone.
    _downListener = events.onPointerDown.addListener([this](engine::PointerEventData&) { EffectOnDown(); });
    _upListener = events.onPointerUp.addListener([this](engine::PointerEventData&) { EffectOnExit(); });
}

void AdditionButton::AddClickSound() {
    engine::Button* button = getComponent<engine::Button>();
    if (!button) {
        engine::Log::warning(std::string(_SCRIPT_NAME) + "Awake(): '" + gameObject().name() +
                             "' has no button, so its clicks stay silent");
        return;
    }
    _button = button;
    // PlayClick is static, so this listener captures nothing from the component.
    _clickListener = button->onClick.addListener([] { PlayClick(); });
}

void AdditionButton::SpawnRing(const std::string& prefab) {
    engine::GameObject* ring = InstantiatePrefab(prefab);
    if (!ring) return;  // InstantiatePrefab has logged the missing template
    auto* effect = ring->getComponent<EffectButton>();
    if (!effect) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "EffectOnDown(): '" + prefab + "' carries no EffectButton");
        // Without an EffectButton nothing would ever run the new object, so it is removed rather
        // than left behind.
        engine::destroy(*ring);
        return;
    }
    // The ring joins the button's hierarchy before its effect starts. The image handed over is
    // null if this object has no UiImage.
    ring->transform().setParent(&transform(), false);
    effect->StartEff(getComponent<engine::UiImage>());
}

}  // namespace quenvale
