#pragma once

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace quenvale {
class Canon;
}  // namespace quenvale

namespace content::cannons {

inline constexpr const char* kRocketTemplatePath = "Prefabs/Canon/Rocket";
inline constexpr const char* kRocketSmokeTemplatePath = "Prefabs/Canon/RocketSmoke";
inline constexpr const char* kRocketSparkTemplatePath = "Prefabs/Canon/RocketSpark";
inline constexpr const char* kRocketArt = "Images/Canon/rocket";

inline constexpr int kRocketSmokeSortingOrder = 7;
inline constexpr int kRocketSortingOrder = 9;
inline constexpr int kBeamGlowSortingOrder = 18;
inline constexpr int kBeamSortingOrder = 19;
inline constexpr int kLaserHandSortingOrder = 21;
inline constexpr int kLaserHitSortingOrder = 23;

/// The rocket and its smoke puffs, with their pictures. Called before the cannons are registered.
void registerWeaponTemplates();

/// Gives cannon `id` its attachment (rockets or lasers) when its design carries one.
void addCannonWeapon(engine::GameObject& root, int id, quenvale::Canon& canon, const engine::SkeletonAnimation& body);

}  // namespace content::cannons
