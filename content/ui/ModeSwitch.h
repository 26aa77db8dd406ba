#pragma once
#include "engine/ui/UiBuilder.h"

namespace quenvale {
class MenuUI;
}

namespace content::ui {

/// The level/survival switch under the menu's title: the three panels in their masked window
/// and the two arrows either side. The whole switch is the button; the menu shows it from level
/// index 7 on.
void buildModeSwitch(const engine::UiBuilder& parent, quenvale::MenuUI& menu);

}  // namespace content::ui
