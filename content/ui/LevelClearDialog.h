#pragma once
#include <string>

namespace content::ui {

/// The confetti piece; white, so the palette colour each piece gets shows as it is.
inline const std::string kConfettiSprite = "Images/UI/Dialog/Confetti";

/// Registers the confetti picture and the level-clear dialog behind
/// DATA_RESOURCES::PREFAB::DIALOG_LEVEL_CLEAR.
void registerLevelClearDialog();

}  // namespace content::ui
