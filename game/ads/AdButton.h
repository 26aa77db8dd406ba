#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace quenvale {

class RewardedAdController;

/// Sits on a dialog's video button: a spinner while the video loads, the video icon once it is
/// ready, and the button reacts only when a video is ready. Load and Icon are objects of their
/// own below the button; they are shown and hidden whole.
class AdButton : public engine::Behaviour {
public:
    /// One full turn of the spinner, clockwise.
    static constexpr float kSpinSeconds = 2.0f;

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::UiImage> Load;
    engine::Ref<engine::UiImage> Icon;

    void SetAdController(RewardedAdController* controller);

    void Start() override;
    void Update() override;

private:
    /// Greys the button while no video is ready, as every button that cannot be used is.
    void ShowReady(bool ready);

    engine::Ref<RewardedAdController> _adController;
    engine::Tween _spin;
    int _shownReady = -1;  // -1 before the first frame, else the state shown
    engine::Color _authoredColor = engine::Color::white();
};

}  // namespace quenvale
