#pragma once
#include <string>

#include "content/art/Backgrounds.h"

namespace content::art {

// The play scene's pictures: backgrounds, balls, coins and bullets.
//
//   "Images/Backgrounds/bg_<0..kBackgroundCount-1>"  scenery; at local scale 1.3 it fills the
//                                                      5.625 x 10 units the play camera shows
//   "Images/Gameplay/Ball/ball_<1..4>"               white glossy balls, tinted by the game (the
//                                                      face is the ball template's); radius 0.5 units
//   "Images/GamePlay/coin<1..4>"                     gold coins with four emblems; radius 0.5
//   "Images/Gameplay/Bullet/bullet_<0..10>"          glowing bolts with a short trail, body
//                                                      0.19 x 0.5 units (drawn larger than the
//                                                      hit box, so a shot reads at phone size)
// Every sprite's pivot is its centre.

inline constexpr int kBallPictureCount = 4;
inline constexpr int kCoinPictureCount = 4;
inline constexpr int kBulletSpriteCount = 11;

/// The background fills the screen when shown at this scale.
inline constexpr float kBackgroundShownScale = 1.3f;
inline constexpr float kPlayViewWidth = 5.625f;
inline constexpr float kBackgroundPixelsPerUnit =
    static_cast<float>(kBackgroundWidth) * kBackgroundShownScale / kPlayViewWidth;

/// Balls and coins: their disc's radius in pixels is half this, i.e. 0.5 world units.
inline constexpr float kDiscPixelsPerUnit = 256.0f;
inline constexpr int kDiscSpriteSize = 304;  // the disc plus room for its soft shadow
inline constexpr float kBulletPixelsPerUnit = 256.0f;
inline constexpr int kBulletSpriteWidth = 96;  // the body plus room for its glow and trail
inline constexpr int kBulletSpriteHeight = 192;

std::string backgroundSpritePath(int id);
std::string ballSpritePath(int number);   // 1..4
std::string coinSpritePath(int number);   // 1..4
std::string bulletSpritePath(int index);  // 0..10

/// Registers every path above (drawn on first load).
void registerPlayArt();

}  // namespace content::art
