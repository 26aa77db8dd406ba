#include "engine/core/StartupConfig.h"

#include "engine/core/Engine.h"

namespace engine {

LocalClock::Source StartupConfig::clockStartingAt(std::int64_t startTicks) {
    // Game time rather than wall time, so headless runs see days pass at game speed.
    return [startTicks] {
        return Engine::exists() ? advanceTicks(startTicks, Engine::current().time().frameTime) : startTicks;
    };
}

}  // namespace engine
