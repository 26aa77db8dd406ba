#pragma once
#include "game/app/BaseController.h"

namespace quenvale {

/// Base of the controllers of the three stages; the stage machine opens and closes them.
class StageController : public BaseController {
public:
    virtual void OnStageOpen() {}
    virtual void OnStageClose() {}
};

}  // namespace quenvale
