#pragma once
#include "engine/core/Object.h"
#include "game/app/StageController.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace quenvale {

/// The stage controller of the scene "Main": its play button opens the play stage.
class MainController : public StageController {
public:
    engine::Ref<engine::Button> ButtonPlay;
    engine::Ref<engine::RectTransform> RectArea;

    void Play();
    void Start() override;
};

}  // namespace quenvale
