#pragma once
#include <memory>

#include "engine/skeleton/SkeletonData.h"

namespace content::bosses {

/// Animation names, the same on both bosses: idle and hit loop, attack and die play once (die
/// holds its last pose). The hit animation exists for completeness; the game does not play it.
inline constexpr const char* kIdleAnimation = "idle";
inline constexpr const char* kAttackAnimation = "attack";
inline constexpr const char* kHitAnimation = "hit";
inline constexpr const char* kDieAnimation = "die";

/// Gloomwing's eye: the slot the game finds by name and the bone it sits on.
inline constexpr const char* kEyeSlot = "m2_eye";
inline constexpr const char* kEyeBone = "eye";

/// The winged bomber, built once and shared. Bones: "body" (the round body, origin at its
/// centre), "wingL"/"wingR", "hornL"/"hornR", "footL"/"footR", "hatch" (the bomb port under the
/// belly), "mouth", "eye" (slot "m2_eye", attachments "m2_eye" and "EyeShut").
std::shared_ptr<const engine::SkeletonData> gloomwingSkeleton();

/// The armoured crab, built once and shared. Bones: "body" (the shell, origin at its centre),
/// "armL"/"armR" with "pincerL"/"pincerR", "stalkL"/"stalkR" with "eyeL"/"eyeR",
/// "legsL"/"legsR", "mouth".
std::shared_ptr<const engine::SkeletonData> cragmawSkeleton();

/// The spark on a bomb's fuse: one slot on the bone "spark" and the looping animation "fizz".
inline constexpr const char* kFizzAnimation = "fizz";
std::shared_ptr<const engine::SkeletonData> bombSparkSkeleton();

}  // namespace content::bosses
