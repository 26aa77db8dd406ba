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

inline const std::string kExploTemplate = "Prefabs/Effect/Explo";
inline const std::string kDustTemplate = "Prefabs/Effect/Dust";
inline const std::string kBloodTemplate = "Prefabs/Effect/Blood";
inline const std::string kRocketEffectTemplate = "Prefabs/Effect/RocketEffect";
inline const std::string kTextBloodTemplate = "Prefabs/Effect/TextBlood";
inline const std::string kPowerUpTemplate = "Prefabs/Effect/PowerUp";

}  // namespace content::scenes
