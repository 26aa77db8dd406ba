/*
 * Names the stages ScreenManager moves between; it starts in LOAD.
 */
#pragma once
#include <cstdint>

namespace quenvale {

enum class StateGame : std::int32_t { LOAD = 0, MAIN = 1, PLAY = 2 };

}  // namespace quenvale
