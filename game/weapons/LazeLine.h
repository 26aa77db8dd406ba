#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/app/BaseController.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
}  // namespace engine

namespace quenvale {

class Canon;

/// One laser beam: shines along its up axis to the first ball and carries the hit marker there.
class LazeLine : public BaseController {
public:
    static constexpr const char* _SCRIPT_NAME = "[LazeLine] --> ";
    /// How far a beam reaches, and where its marker rests when nothing stops it.
    static constexpr float kReach = 20.0f;

    engine::Ref<quenvale::Canon> Canon;
    engine::Ref<engine::LineRenderer> BeamLine;
    /// A wide faint line under the beam, drawn along the same two points; none on a plain beam.
    engine::Ref<engine::LineRenderer> BeamGlow;
    engine::Ref<engine::GameObject> LaserHit;
    engine::Ref<engine::GameObject> Hand;

    /// Starts the endless sweep of the beam's pivot: `t` -1 for the left beam, 1 for the right.
    void TweenLaze(std::int32_t t);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Sequence _sweep;
};

}  // namespace quenvale
