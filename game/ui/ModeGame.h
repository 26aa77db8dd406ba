#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseController.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace quenvale {

class PlayController;

/// The menu's level/survival switch: three panels sliding in a masked window, and two arrows
/// that blink until survival is first chosen. The choice is not saved.
class ModeGame : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[ModeGame] --> ";

    engine::Ref<quenvale::PlayController> PlayController;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::RectTransform> GoChalenger;
    engine::Ref<engine::RectTransform> GoSurvival;
    engine::Ref<engine::RectTransform> GoSurvivalDisable;
    engine::Ref<engine::RectTransform> RectMask;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextHighScore;
    engine::Ref<engine::UiImage> NextMode;
    engine::Ref<engine::UiImage> PreMode;

private:
    engine::Sequence _sequence;
    engine::Tween _tweenCha;
    engine::Tween _tweenSur;
    engine::Tween _tweenDis;
    engine::Tween _tweenFade1;
    engine::Tween _tweenFade2;

public:
    /// 1 = level mode, 2 = survival locked, anything else = survival mode.
    void SetModeGame(std::int32_t type);
    void CheckFocus();
    /// What a press of Button does.
    void Toggle();

    void Start() override;

private:
    /// The menu's level badge in level mode, its best score in survival mode.
    void ShowMenuHolders() const;
};

}  // namespace quenvale
