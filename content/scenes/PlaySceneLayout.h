#pragma once
#include <string>

namespace content::scenes {

// Where the play scene's pieces sit and which templates it wires.

/// The width the play camera shows on a 9:16 screen (orthographic size 5).
inline constexpr float kPlayViewWidth = 5.625f;
/// The ground's top face, about where the backgrounds paint their nearest land.
inline constexpr float kGroundTop = -3.75f;

inline constexpr const char* kBallLayer = "Ball";
inline constexpr const char* kBulletLayer = "Bullet";
inline constexpr const char* kCoinLayer = "Coin";
inline constexpr const char* kCanonLayer = "Canon";
inline constexpr const char* kFrameLayer = "Frame";

inline constexpr int kShieldSortingOrder = 21;

}  // namespace content::scenes
