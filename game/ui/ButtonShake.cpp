/*
 * Runs the wiggle as one looping tween sequence, whose handle also tells whether the button is
 * shaking.
 */
#include "game/ui/ButtonShake.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace quenvale {

void ButtonShake::StartShaking() {
    if (sequence.isActive()) return;
    engine::Transform& pose = transform();
    sequence = engine::tween::sequence();
    // The middle swing covers 20 degrees in 0.2 s and the outer ones 10 in 0.1 s, so the speed
    // stays even.
    sequence.appendInterval(PAUSE)
        .append(engine::tween::localRotate(pose, -TILT, 0.1f))
        .append(engine::tween::localRotate(pose, TILT, 0.2f))
        .append(engine::tween::localRotate(pose, 0.0f, 0.1f))
        .loops(-1, engine::LoopType::Restart)
        .onComplete([this] { ResetRotate(); })
        .target(this);  // dies with this component, so the completion never outlives it
}

void ButtonShake::StopShaking() {
    // Killed before the reset, so no tween step can tilt the button again afterwards.
    sequence.kill();
    ResetRotate();
    sequence = {};
}

void ButtonShake::ResetRotate() { transform().setLocalRotation(0.0f); }

}  // namespace quenvale
