#pragma once
#include <string>

namespace content::art {

// Frame animations of the rocket hit and the boss bomb: a white-hot pop, a fireball with a
// shock ring and sparks, then smoke that thins to nothing. Centre pivots; world sizes at scale 1:
//
//   "Images/Effect/RocketFlash/0" .. "/7"   orange-yellow, 1 x 1
//   "Images/Effect/BombFlash/0" .. "/9"     red-orange, heavier smoke, 1.5 x 1.5

inline constexpr int kRocketFlashFrameCount = 8;
inline constexpr int kBombFlashFrameCount = 10;

std::string rocketFlashFramePath(int frame);
std::string bombFlashFramePath(int frame);

/// Registers every frame above (drawn on first load).
void registerFlashFrames();

}  // namespace content::art
