#pragma once

namespace engine {

/// Keeps the display from dimming or sleeping while the game runs (or lets it again).
/// Does nothing without a video device (headless runs).
void keepScreenAwake(bool awake);

}  // namespace engine
