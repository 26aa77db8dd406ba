#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace content::cannons {

/// Animation names, the same on every cannon. Both loop: the game plays the fire animation
/// looping for as long as it fires.
inline constexpr const char* kIdleAnimation = "idle";
inline constexpr const char* kFireAnimation = "shoot";

/// The bone at the barrels' tip, where bullets leave.
inline constexpr const char* kMuzzleBone = "muzzle";

/// The body of cannon `id` (0..9), built once and shared; null for any other id. About one world
/// unit wide at scale 1 with its origin at the bottom centre, wheels standing on y = 0.
///
/// Bones: "wheelL"/"wheelR" carry the slots "Wheel_L"/"Wheel_R" and are keyed by no animation
/// (the game turns them); "muzzle" is the barrels' tip; "armL"/"armR" carry the slots
/// "laser_l"/"laser_r" with the arm art at the bone (the laser cannons' beams start there);
/// the rocket cannons (3 and 6) have launch points "rocketL"/"rocketR" above their pods.
/// The laser cannons are 5 and 8.
std::shared_ptr<const engine::SkeletonData> cannonSkeleton(int id);

/// The display name of cannon `id`; empty for any other id.
std::string cannonName(int id);

bool hasRockets(int id);
bool hasLasers(int id);

}  // namespace content::cannons
