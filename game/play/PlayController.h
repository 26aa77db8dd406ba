#pragma once
#include "game/app/StageController.h"

namespace quenvale {

/// The stage controller of the scene "Play". For now it takes part in the stage flow and keeps
/// the record saved; the play state machine grows here with the playfield.
class PlayController : public StageController {
public:
    static constexpr const char* _SCRIPT_NAME = "[PlayController] --> ";

    /// Survival mode chosen for the next run instead of level mode; every play stage starts in
    /// level mode.
    bool SurvivalMode = false;

    void SavePlayData();

    void OnStageOpen() override;
    void OnStageClose() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
};

}  // namespace quenvale
