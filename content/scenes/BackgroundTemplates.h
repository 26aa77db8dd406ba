#pragma once
#include <string>

namespace content::scenes {

/// "Prefabs/Backgrounds/Background_<id>": the scenery behind the playfield, drawn below all.
std::string backgroundTemplatePath(int id);

void registerBackgroundTemplates();

}  // namespace content::scenes
