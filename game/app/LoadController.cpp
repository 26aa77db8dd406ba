/*
 * Requests the play stage from the published ScreenManager and ends; without a manager nothing
 * happens.
 */
#include "game/app/LoadController.h"

#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"

namespace quenvale {

engine::Routine LoadController::StartGame() {
    if (auto* screens = GameController::ScreenManager.get()) screens->OpenStage(StateGame::PLAY);
    co_return;
}

}  // namespace quenvale
