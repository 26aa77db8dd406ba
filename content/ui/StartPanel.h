#pragma once
#include <string>

namespace content::ui {

/// The template of the panel shown at START: the title at the top, the level and "HOLD & DRAG TO
/// PLAY" near the bottom. Nothing in it takes pointer hits, so a tap anywhere reaches the playfield.
inline const std::string kStartPanelTemplate = "Prefabs/UI/StartPanel";

void registerStartPanel();

}  // namespace content::ui
