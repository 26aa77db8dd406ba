#pragma once
#include "game/app/BaseController.h"

namespace quenvale {

/// A cannon's second weapon (rockets or lasers), shown only while the cannon fires.
class CanonPlugin : public BaseController {
public:
    virtual void SetVisible(bool visible) { gameObject().setActive(visible); }
    void Start() override {}
};

}  // namespace quenvale
