#pragma once
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"

namespace quenvale {

/// A button that wiggles now and then to draw attention.
class ButtonShake : public engine::Button {
public:
    static constexpr float PAUSE = 1.0f;
    static constexpr float TILT = 10.0f;

    /// The running shake; an inactive handle while the button is still.
    engine::Sequence sequence;

    /// Starts an endless wiggle: a 1 s pause, then -10, +10 and back to 0 degrees in 0.4 s.
    /// Does nothing while already shaking, so the cycle is not restarted.
    void StartShaking();
    /// Stops the wiggle and sets the button upright.
    void StopShaking();
    void ResetRotate();
};

}  // namespace quenvale
