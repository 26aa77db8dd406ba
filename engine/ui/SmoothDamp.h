#pragma once

namespace engine {

/// Moves `current` towards `target` like a critically damped spring that takes about
/// `smoothTime` seconds to arrive, updating `velocity` (units per second); never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
