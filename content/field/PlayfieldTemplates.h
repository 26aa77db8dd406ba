#pragma once
#include "engine/physics/PhysicsMaterial2D.h"

namespace content::field {

// The playfield's templates:
//   "Prefabs/Components/Ball"  tag "ball", layer "Ball": the tinted ball picture, an untinted face
//                               ("Eye"), the hit-point number with a dark outline ("Number"), a
//                               body that waits (trigger, no gravity) until the ball is released
//   "Prefabs/Components/Coin"  tag "coin", layer "Coin": a gold coin on a solid body that falls,
//                               hops a little and comes to rest on the ground
// Registers the ball faces too.
void registerPlayfieldTemplates();

/// Ball body: the same for every size, so the fixed ground kick lifts small balls less high.
/// A size-3 ball (radius 1.2375) kicked by 581 for one 0.02 s step gains 8.3 units/s and, under
/// gravity 0.7 x 9.81, climbs 5.0 units: from the ground (y = -3.75) its top peaks near y = 3.7.
/// A size-0 ball gains 6.5 units/s and climbs 3.1.
inline constexpr float kBallMass = 1.4f;
/// Coins: thrown by at most 200 for one step they leave at up to 4 units/s and drop back fast.
inline constexpr float kCoinMass = 1.0f;
inline constexpr float kCoinGravityScale = 1.6f;

/// The surface the play scene's ground needs so that coins come to rest on it (balls do not
/// mind: their own elastic surface wins, and the landing kick sets their speed anyway).
inline constexpr engine::PhysicsMaterial2D kGroundMaterial{.friction = 0.6f, .bounciness = 0.0f};

/// The number's line height at scale 1, in the ball's own units (radius 0.5).
inline constexpr float kBallNumberFontSize = 1.55f;
/// The number sits below the eyes.
inline constexpr float kBallNumberY = -0.17f;

}  // namespace content::field
