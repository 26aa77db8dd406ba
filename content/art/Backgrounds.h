#pragma once
#include "content/kit/paint/Picture.h"

namespace content::art {

/// Scenery paintings behind the playfield, by background id. Ids 1, 5 and 6 are night scenes
/// (the menu's text turns white over them) and id 3 is the palest (the HUD score turns grey).
inline constexpr int kBackgroundCount = 8;

/// The painting's size in pixels; it is drawn to fill exactly this canvas.
inline constexpr int kBackgroundWidth = 540;
inline constexpr int kBackgroundHeight = 960;

/// Paints background `id` over the whole canvas (meant for one of kBackgroundWidth x
/// kBackgroundHeight). Throws std::out_of_range for an id outside 0..kBackgroundCount - 1.
void drawBackground(kit::paint::Picture& canvas, int id);

}  // namespace content::art
