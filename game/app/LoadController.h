#pragma once
#include "game/app/StageController.h"

namespace quenvale {

/// The first scene's stage controller: asks for the play stage as soon as it runs.
class LoadController : public StageController {
public:
    void Start() override { startRoutine(StartGame()); }

private:
    engine::Routine StartGame();
};

}  // namespace quenvale
