#pragma once
#include <string>

namespace content::art {

// "Images/Gameplay/shield": the translucent glowing bubble the cannon shows while it cannot be
// hit, about 1.4 units wide. Its pivot sits below the bubble's centre, so placed at the cannon's
// origin (the bottom centre of its wheels) the bubble wraps the whole cannon.

inline const std::string kShieldSpritePath = "Images/Gameplay/shield";
inline constexpr float kShieldPixelsPerUnit = 256.0f;
inline constexpr int kShieldSpriteSide = 360;
/// How far above the pivot the bubble's centre lies, in world units at scale 1.
inline constexpr float kShieldCentreHeight = 0.55f;

void registerShieldArt();

}  // namespace content::art
