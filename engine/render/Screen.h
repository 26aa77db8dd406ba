#pragma once

namespace engine {

/// The game's screen in pixels (the --size of the run; the window scales it to fit).
class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace engine
