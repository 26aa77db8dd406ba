#pragma once
#include <cstdint>

namespace quenvale {

/// The play state. PAUSE exists in the saved vocabulary but nothing enters it.
enum class Game_Status : std::int32_t { PLAYING = 0, PAUSE = 1, START = 2, GAMEOVER = 3, WAIT = 4 };

}  // namespace quenvale
