#pragma once

namespace content::effects {

/// The play scene's effect templates, cloned under the EffectController. The coin text, which the
/// coin clones itself, is registered at DATA_RESOURCES::PREFAB::TEXT_COIN.
inline constexpr const char* kExploPrefab = "Prefabs/Effect/Explo";
inline constexpr const char* kDustPrefab = "Prefabs/Effect/Dust";
inline constexpr const char* kBloodPrefab = "Prefabs/Effect/Blood";
inline constexpr const char* kPowerUpPrefab = "Prefabs/Effect/PowerUp";
inline constexpr const char* kTextBloodPrefab = "Prefabs/Effect/TextBlood";
inline constexpr const char* kRocketEffectPrefab = "Prefabs/Effect/RocketEffect";
inline constexpr const char* kBombEffectPrefab = "Prefabs/Effect/BombEffect";

/// Parts the bursts and dust clouds clone for each streak and puff.
inline constexpr const char* kBurstStreakPrefab = "Prefabs/Effect/Parts/Streak";
inline constexpr const char* kBurstPuffPrefab = "Prefabs/Effect/Parts/BurstPuff";
inline constexpr const char* kDustPuffPrefab = "Prefabs/Effect/Parts/DustPuff";

/// Effect pictures sized for the templates (drawn from the effect art of the same name).
inline constexpr const char* kBloodDropSprite = "Images/Effect/Play/blood_drop";
inline constexpr const char* kDustPuffSprite = "Images/Effect/Play/dust_puff";
inline constexpr const char* kStreakSprite = "Images/Effect/Play/burst_streak";

inline constexpr int kEffectSortingOrder = 30;
inline constexpr int kEffectTextSortingOrder = 40;

/// Registers the templates and pictures above and the flash frame pictures they play (the effect pictures
/// themselves come from art::registerEffectArt, the fonts from art::registerFonts).
void registerPlayEffectTemplates();

}  // namespace content::effects
