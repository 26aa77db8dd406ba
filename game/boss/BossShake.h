#pragma once

namespace quenvale {

/// Shakes the main camera's position (fading out, 10 vibrations, randomness 90). A shake still
/// running is completed first, so overlapping shakes never leave the camera off its rest place.
void ShakeMainCamera(float duration, float strength);

}  // namespace quenvale
