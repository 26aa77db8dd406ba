#pragma once
#include "engine/render/Image.h"

namespace content::art {

// The game's icon, for the desktop (the installed hicolor icons) and the window: a sky tile with
// an angry red ball falling on the cannon, which fires two bolts at it. Drawn as vectors, so every
// size is sharp; small sizes drop the finer details.

inline constexpr int kAppIconMinSize = 16;
inline constexpr int kAppIconMaxSize = 1024;

/// The icon as a `size` x `size` picture with a transparent outside. Throws std::invalid_argument
/// for a size outside kAppIconMinSize..kAppIconMaxSize.
engine::Image drawAppIcon(int size);

}  // namespace content::art
