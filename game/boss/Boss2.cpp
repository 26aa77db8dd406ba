#include "game/boss/Boss2.h"

namespace quenvale {

// This kind stands its ground: no fire, no spawn timers, no push.
void Boss2::Start() {}

void Boss2::Update() {}

}  // namespace quenvale
