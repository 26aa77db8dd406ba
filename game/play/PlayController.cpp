#include "game/play/PlayController.h"

#include "engine/core/Log.h"
#include "game/save/Preference.h"

namespace quenvale {

void PlayController::SavePlayData() { Preference::Instance().SaveData(); }

void PlayController::OnStageOpen() { engine::Log::debug(std::string(_SCRIPT_NAME) + "OnStageOpen(): play stage open"); }

void PlayController::OnStageClose() { SavePlayData(); }

void PlayController::OnApplicationPause(bool) { SavePlayData(); }

void PlayController::OnApplicationQuit() { SavePlayData(); }

}  // namespace quenvale
