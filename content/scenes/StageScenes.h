#pragma once
#include <string>

namespace content::scenes {

/// The scene the game starts in: the root object with its managers and the load stage.
inline const std::string kFirstScene = "Load";

/// Registers "Load", "Main" and "Play", and the dialogs scene beside them.
void registerStageScenes();

}  // namespace content::scenes
