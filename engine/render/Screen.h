#pragma once

namespace engine {

/// The game's screen in pixels (the largest 9:16 area of the run's --size; windows and screenshots
/// show it centred between bars, scaled to fit): the running engine's screen, or the default size
/// while no engine runs.
class Screen {
public:
    static int width();
    static int height();
    /// Resizes the running engine's screen (see Engine::setScreenSize).
    static void setSize(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace engine
