/*
 * Shakes the main camera for a given time and strength, and does nothing when there is no camera.
 */
#include "game/boss/BossShake.h"

#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace quenvale {

namespace {
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void ShakeMainCamera(float duration, float strength) {
    auto* camera = engine::Camera::main();
    if (!camera) return;
    // Every tween on the camera's transform is completed here, not just shakes, so other camera
    // moves jump to their end.
    engine::killTweensOf(&camera->transform(), true);
    engine::tween::shakePosition(camera->transform(), duration, strength, kShakeVibrato, kShakeRandomness, true);
}

}  // namespace quenvale
