#pragma once

namespace quenvale {

/// The names the stage scenes are registered under and loaded by.
struct SceneNames {
    static constexpr const char* MAIN = "Main";
    static constexpr const char* PLAY = "Play";
};

}  // namespace quenvale
