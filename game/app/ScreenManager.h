#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/app/StateGame.h"

namespace quenvale {

class LoadController;
class MainController;
class PlayController;
class StageController;

/// The stage machine: opening a stage closes the current one, loads the stage's scene
/// asynchronously, then finds and opens the new scene's stage controller.
class ScreenManager : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[ScreenManager] --> ";
    using CallBack = std::function<void()>;

    /// True from a stage request until the new stage has been opened.
    inline static bool isLoadScreen = false;

    engine::Ref<quenvale::LoadController> LoadController;
    engine::Ref<quenvale::PlayController> PlayController;
    engine::Ref<quenvale::MainController> MainController;
    engine::Ref<StageController> currentStage;
    StateGame stateGame = StateGame::LOAD;
    StateGame backState = StateGame::LOAD;

    void OpenStage(StateGame state) { OpenStage(state, {}); }
    /// Abandons any stage change still loading; the new change's first step runs at once.
    void OpenStage(StateGame state, CallBack callBack);

private:
    engine::Routine _OpenStage(StateGame state, CallBack callBack);
};

}  // namespace quenvale
