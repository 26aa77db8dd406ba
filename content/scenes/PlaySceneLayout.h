#pragma once

namespace content::scenes {

// Where the play scene's pieces sit and which templates it wires.

/// The ground's top face, about where the backgrounds paint their nearest land.
inline constexpr float kGroundTop = -3.75f;

// The physics layers of the play scene's objects; the scene sets which of them ignore each other.
inline constexpr const char* kBallLayer = "Ball";
inline constexpr const char* kBulletLayer = "Bullet";
inline constexpr const char* kCoinLayer = "Coin";
inline constexpr const char* kCanonLayer = "Canon";
inline constexpr const char* kFrameLayer = "Frame";

inline constexpr int kShieldSortingOrder = 21;

}  // namespace content::scenes
