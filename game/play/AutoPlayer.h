#pragma once
#include "engine/core/Math.h"
#include "game/app/BaseController.h"

namespace quenvale {

class Ball;
class FrameGame;
class PlayController;

/// The built-in player of --autoplay. It drives the real pointer as a finger would: taps to start
/// a run at START, then keeps the finger down under the most dangerous ball, steps aside when a
/// ball drops close to the cannon, and sweeps over coins while the field is quiet.
class AutoPlayer : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[AutoPlayer] --> ";

    /// Seconds the player waits at START before tapping, as a person would.
    float StartDelay = 0.6f;

    /// Makes the object that carries the player; it survives scene loads.
    static AutoPlayer& Install();

    void Update() override;

    /// The world x the finger should be at now, or nothing to aim at (exposed for tests).
    static bool ChooseTargetX(const PlayController& play, float& targetX);

private:
    void AtStart();
    void WhilePlaying(const PlayController& play);
    void Release();
    void HoldAt(engine::Vec2 world);

    float _waitedAtStart = 0.0f;
};

}  // namespace quenvale
