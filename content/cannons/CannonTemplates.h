#pragma once
#include <string>

namespace content::cannons {

// The ten cannons "Prefabs/Canon/Canon_0".."Canon_9" and the shared "Prefabs/Bullet/Bullet".
// A cannon's origin is the bottom centre of its wheels (about one unit wide at scale 1); its
// child "BulletEmiter" sits at the muzzle.

inline const std::string kBulletTemplatePath = "Prefabs/Bullet/Bullet";
inline std::string cannonTemplatePath(int id) { return "Prefabs/Canon/Canon_" + std::to_string(id); }

inline constexpr int kCannonSortingOrder = 20;
inline constexpr int kBulletSortingOrder = 8;
inline constexpr int kMuzzleFlashSortingOrder = 22;  // over the cannon and its shield
/// Upward bullet speed, world units per second: the field's height in about two thirds of a second.
inline constexpr float kBulletSpeed = 13.0f;

/// Registers the bullet and the ten cannon templates.
void registerCannonTemplates();

}  // namespace content::cannons
