#pragma once

namespace content::ui {

/// Registers the templates of the two dialogs a lost run opens: the second chance with its
/// countdown and video button, and the game over with the run's result, its coins, the
/// coin-doubling video and the way back to the menu.
void registerLostRunDialogs();

}  // namespace content::ui
