#pragma once
#include <string>

namespace content::ui {

// The menu's level/survival switch: the window the panels slide in, the three panels, their
// icons and the two arrows either side (the survival skull is the HUD's).
inline const std::string kModeWindowSprite = "Images/UI/Menu/ModeWindow";
inline const std::string kModeLevelPanelSprite = "Images/UI/Menu/ModeLevelPanel";
inline const std::string kModeSurvivalPanelSprite = "Images/UI/Menu/ModeSurvivalPanel";
inline const std::string kModeLockedPanelSprite = "Images/UI/Menu/ModeLockedPanel";
inline const std::string kModeFlagIconSprite = "Images/UI/Menu/ModeFlagIcon";
inline const std::string kModeLockIconSprite = "Images/UI/Menu/ModeLockIcon";
inline const std::string kModeArrowLeftSprite = "Images/UI/Menu/ModeArrowLeft";
inline const std::string kModeArrowRightSprite = "Images/UI/Menu/ModeArrowRight";

/// The window's picture reaches this far beyond its rect, for its soft shadow.
inline constexpr float kModeWindowShadowRoom = 12.0f;

void registerModeSwitchSprites();

}  // namespace content::ui
