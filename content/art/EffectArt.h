#pragma once
#include <string>

namespace content::art {

// The play scene's effect pictures, white or neutral where the game tints them; every pivot is
// the centre. World sizes at scale 1 follow each path.
inline constexpr const char* kBloodDropArt = "Images/Effect/blood_drop";      // glossy near-white drop, round end down, 0.23 x 0.3
inline constexpr const char* kDustPuffArt = "Images/Effect/dust_puff";        // soft white cloud puff, 0.5 x 0.5
inline constexpr const char* kBurstRingArt = "Images/Effect/burst_ring";      // thick soft white ring, 1 x 1
inline constexpr const char* kBurstStreakArt = "Images/Effect/burst_streak";  // white streak along local y, its head at -y, 0.1 x 0.5
inline constexpr const char* kBurstPuffArt = "Images/Effect/burst_puff";      // soft white glow blob, 0.6 x 0.6
inline constexpr const char* kPowerUpArt = "Images/Effect/power_up";          // golden radiant starburst, 1.5 x 1.5
inline constexpr const char* kRocketFlashArt = "Images/Effect/rocket_flash";  // orange-yellow explosion flash, 1 x 1
inline constexpr const char* kBombFlashArt = "Images/Effect/bomb_flash";      // red-orange blast, 1.5 x 1.5
inline constexpr const char* kMuzzleFlashArt = "Images/Effect/muzzle_flash";  // small hot star, white core, 0.625 x 0.625
inline constexpr const char* kHitFlashArt = "Images/Effect/hit_flash";        // white disc of a ball's size (radius 0.5), 1.06 x 1.06

// A burst streak is turned by its angle h and flies along (cos(h - 90), sin(h - 90)), which is its
// local -y, while its y scale varies its length: so it lies along y with its head leading.

inline constexpr float kEffectPixelsPerUnit = 256.0f;

/// Registers every path above (drawn on first load).
void registerEffectArt();

}  // namespace content::art
