#pragma once

namespace engine {

/// Keeps the display from dimming or sleeping while the game runs (or lets it again).
/// Does nothing without a window (headless runs). The game may ask from another thread while
/// the window is still being made: the wish is kept and the window applies it once it is up.
void keepScreenAwake(bool awake);

/// Called by the window on its own thread: `open` true once it is up (a wish made meanwhile
/// takes effect now), false before it closes.
void setScreenAwakeWindow(bool open);

}  // namespace engine
