/*
 * Connects the play button, when one is set, to Play, which requests the play stage and does
 * nothing without a ScreenManager.
 */
#include "game/app/MainController.h"

#include "engine/ui/Button.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"

namespace quenvale {

void MainController::Play() {
    if (auto* screens = GameController::ScreenManager.get()) screens->OpenStage(StateGame::PLAY);
}

void MainController::Start() {
    if (engine::Button* button = ButtonPlay.get()) button->onClick.addListener([this] { Play(); });
}

}  // namespace quenvale
