#pragma once
#include <string>

namespace engine {
class Slider;
class UiBuilder;
}  // namespace engine

namespace content::ui {

/// The template path of the in-play HUD.
inline const std::string kPlayHudTemplate = "Prefabs/UI/PlayUI";

// Sprites the HUD draws with.
inline const std::string kHudBarTrackSprite = "Images/UI/Hud/BarTrack";
inline const std::string kHudBarFillSprite = "Images/UI/Hud/BarFill";
inline const std::string kHudChipSprite = "Images/UI/Hud/Chip";
inline const std::string kHudLevelBadgeSprite = "Images/UI/Hud/LevelBadge";
inline const std::string kHudNextBadgeSprite = "Images/UI/Hud/NextBadge";
inline const std::string kHudCoinSprite = "Images/UI/Hud/Coin";
inline const std::string kHudCrownSprite = "Images/UI/Hud/Crown";
/// The survival mark: on the run's score and on the menu's survival panel.
inline const std::string kHudSkullSprite = "Images/UI/Hud/Skull";

/// Makes `bar` the HUD's rounded bar from 0 to `maxValue` with no handle, shown only (it neither
/// follows the finger nor greys out); its fill never drops below a round dot.
engine::Slider& hudProgressBar(const engine::UiBuilder& bar, float maxValue);

/// Registers the HUD's sprites and its template: a canvas holding the PlayUI panel with a top
/// strip (one row: level badge, progress bar with the percentage, next level, coin counter) and
/// a centre area (the survival best score) that fades. Each part turns see-through while a ball
/// passes behind it. Nothing in it takes pointer hits.
void registerPlayHud();

}  // namespace content::ui
