#pragma once
#include <string>

namespace content::ui {

/// The template of the main menu: the level badge and coin balance at the top with the title,
/// the side buttons, the swipe hint and "HOLD & DRAG TO PLAY" in the middle, and the two upgrade
/// cards at the bottom, either side of the cannon. Everywhere but its buttons the menu is the
/// play control: a press there starts the run and goes on as the drag that aims and fires.
inline const std::string kMainMenuTemplate = "Prefabs/UI/MainMenu";

void registerMainMenu();

}  // namespace content::ui
