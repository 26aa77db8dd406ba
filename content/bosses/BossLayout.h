#pragma once
#include "engine/core/Math.h"

// Where the parts of the two bosses and the bomb sit, in skeleton units at scale 1 (the game
// shows them at the cannon's scale, about 0.7 on a 9:16 screen) with y up and the origin at the
// middle of the body. The sprites are drawn to the same numbers.
namespace content::bosses::layout {

inline constexpr float kPixelsPerUnit = 128.0f;

/// Landing heights: the body hangs in the upper half, clear of the HUD above it.
inline constexpr float kGloomwingLandingY = 1.55f;
inline constexpr float kCragmawLandingY = 1.45f;

// Gloomwing, the winged one-eyed bomber.
inline constexpr float kWingBodyRadius = 1.15f;
inline constexpr engine::Vec2 kWingEye{0.0f, 0.28f};
inline constexpr float kWingEyeRadius = 0.5f;
inline constexpr engine::Vec2 kWingMouth{0.0f, -0.5f};
inline constexpr engine::Vec2 kWingHatch{0.0f, -1.12f};
inline constexpr engine::Vec2 kWingShoulder{0.95f, 0.3f};  // the right wing's root; the left mirrors it
inline constexpr engine::Vec2 kWingHorn{0.55f, 0.92f};
inline constexpr engine::Vec2 kWingFoot{0.5f, -0.92f};
/// Tip to tip with the wings spread: what meets the walls.
inline constexpr float kWingSpan = 4.2f;

// Cragmaw, the armoured crab that takes the second boss levels.
inline constexpr engine::Vec2 kCragShellHalf{1.25f, 1.0f};
inline constexpr float kCragHitRadius = 1.08f;
inline constexpr engine::Vec2 kCragStalk{0.48f, 0.72f};  // the right eye stalk's foot
inline constexpr float kCragStalkLength = 0.55f;
inline constexpr engine::Vec2 kCragMouth{0.0f, -0.42f};
inline constexpr engine::Vec2 kCragArm{1.05f, -0.05f};    // the right claw's shoulder
inline constexpr engine::Vec2 kCragPincer{0.88f, 0.52f};   // the upper jaw's hinge on the arm bone
inline constexpr engine::Vec2 kCragLegs{0.75f, -0.8f};
inline constexpr float kCragSpan = 5.3f;  // claw tip to claw tip

// The bomb.
inline constexpr float kBombRadius = 0.42f;
inline constexpr engine::Vec2 kBombFuse{0.3f, 0.5f};  // the burning tip

}  // namespace content::bosses::layout
