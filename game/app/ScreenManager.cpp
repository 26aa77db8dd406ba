/*
 * Runs each stage change as a routine: close the current controller, load the scene, find its
 * controller, call back, then open it. OpenStage stops the routines already running first, so two
 * changes never compete for currentStage and stateGame. The isLoadScreen flag spans the whole
 * change.
 */
#include "game/app/ScreenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/app/MainController.h"
#include "game/app/StageController.h"
#include "game/common/SceneNames.h"
#include "game/play/PlayController.h"

namespace quenvale {
namespace {

const char* sceneOf(StateGame state) { return state == StateGame::MAIN ? SceneNames::MAIN : SceneNames::PLAY; }

}  // namespace

void ScreenManager::OpenStage(StateGame state, CallBack callBack) {
    isLoadScreen = true;
    stopAllRoutines();
    startRoutine(_OpenStage(state, std::move(callBack)));
}

engine::Routine ScreenManager::_OpenStage(StateGame state, CallBack callBack) {
    if (StageController* closing = currentStage.get()) closing->OnStageClose();
    backState = stateGame;
    stateGame = state;
    auto load = engine::Engine::current().loadSceneAsync(sceneOf(state));

    // Go on one frame after the frame at which the load was seen complete.
    for (;;) {
        // Completion is read before the wait, so a load seen complete in frame 10 goes on in frame
        // 11.
        const bool done = load->isDone();
        co_await engine::nextFrame();
        if (done) break;
    }

    engine::Engine& world = engine::Engine::current();
    if (state == StateGame::PLAY) {
        PlayController = world.findObjectOfType<quenvale::PlayController>();
        currentStage = PlayController.get();
    } else if (state == StateGame::MAIN) {
        MainController = world.findObjectOfType<quenvale::MainController>();
        currentStage = MainController.get();
    }
    if (!currentStage)
        engine::Log::warning(std::string(_SCRIPT_NAME) + "_OpenStage(): the scene \"" + sceneOf(state) +
                             "\" has no stage controller");
    if (callBack) callBack();
    // The callback may itself request another stage. stateGame then differs from this routine's
    // state, and clearing the flag is left to the newer change.
    if (stateGame == state) {
        isLoadScreen = false;
        if (StageController* opening = currentStage.get()) opening->OnStageOpen();
    }
}

}  // namespace quenvale
