#pragma once
#include "game/boss/Boss.h"

namespace quenvale {

/// The boss kind without timers: it never fires, never throws balls and is never pushed; it
/// takes damage, bleeds, drops coins and dies like any boss.
class Boss2 : public Boss {
public:
    void Start() override;
    void Update() override;
};

}  // namespace quenvale
