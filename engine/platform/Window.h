#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

/// The desktop window: an SDL window with a hardware renderer where one is available (software
/// otherwise), vsync, resizable, F11 for full screen. The game is drawn in the centred 9:16 area.
/// Losing focus or minimising sends the application pause, regaining it the resume.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// A window of `width` x `height`, scaled down to fit the display; the game's screen is drawn
    /// in its largest centred area of the screen's shape.
    bool open(const std::string& title, int width, int height, std::string& error);
    /// Window events to the engine: pointer to Input, focus to application pause and resume.
    void pumpEvents(Engine& world);
    /// Without vsync, waits out the rest of the frame at the target frame rate.
    void pace();
    bool quitRequested() const { return quitRequested_; }

    SDL_Renderer* renderer() const { return renderer_; }

private:
    void setPaused(Engine& world, bool paused);
    void toggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool vsync_ = false;
    unsigned long long lastPresentTicks_ = 0;
};

}  // namespace engine
