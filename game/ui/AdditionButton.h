#pragma once
#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "game/app/BaseController.h"
#include "game/ui/EFFECT_TYPE.h"

namespace engine {
class Button;
}

namespace quenvale {

/// Press feedback for the button on its object: the click sound and, unless NOEFF, a shrink
/// while pressed and an optional ring sent out from the button's outline. The feedback follows
/// the pointer on the object, independently of the button's own click handling.
class AdditionButton : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[AdditionButton] --> ";
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float SCALE_DURATION = 0.2f;

    /// Read when the component is created; a layout adding it to an active object passes the
    /// type here so it is in place by then.
    explicit AdditionButton(EFFECT_TYPE effectType = EFFECT_TYPE::NORMAL) : EffectType(effectType) {}

    EFFECT_TYPE EffectType;
    /// The pointer trigger added when the component is created (empty for NOEFF).
    engine::Ref<engine::EventTrigger> trigger;

    void Awake() override;
    void OnDestroy() override;

    void EffectOnDown();
    void EffectOnExit();

private:
    static void PlayClick();
    void AddPressTrigger();
    void AddClickSound();
    void SpawnRing(const std::string& prefab);

    // Listener ids, taken back when this component goes before the trigger or the button does.
    int _downListener = 0;
    int _upListener = 0;
    int _clickListener = 0;
    engine::Ref<engine::Button> _button;
};

}  // namespace quenvale
