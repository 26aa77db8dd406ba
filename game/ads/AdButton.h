#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// Sits on a dialog's video button: a spinner while the video loads, the video icon once it is
/// ready, and the button reacts only when a video is ready.
class AdButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::UiImage> Load;
    engine::Ref<engine::UiImage> Icon;

    void SetAdController(RewardedAdController* controller);

    void Start() override;
    void Update() override;

private:
    engine::Ref<RewardedAdController> _adController;
};

}  // namespace quenvale
