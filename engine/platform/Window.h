#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FramePacer.h"
#include "engine/render/Image.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class Engine;

/// The desktop window: an SDL window with a hardware renderer where one is available (software
/// otherwise), vsync, resizable, F11 for full screen. The game is drawn in the centred 9:16 area.
/// Losing focus or minimising sends the application pause, regaining it the resume. The keys and
/// every game controller plugged in (SDL's game-controller mappings) go to Controls.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Starts SDL's video (connecting to the display), which open() otherwise does itself. Done
    /// apart so that other work can go on while open() waits for the driver to make the renderer.
    bool startVideo(std::string& error);
    /// A window of `width` x `height`, scaled down to fit the display; the game's screen is drawn
    /// in its largest centred area of the screen's shape.
    bool open(const std::string& title, int width, int height, std::string& error);
    /// The icon the desktop shows for the window (title bar, task switcher); call after open().
    void setIcon(const Image& icon);
    /// Window events to the engine: pointer to Input, keys and controllers to Controls, focus to
    /// application pause and resume.
    void pumpEvents(Engine& world);
    /// Waits for the next frame at the target frame rate (60 unless set), whatever the
    /// display's refresh rate; vsync only keeps the presents free of tearing.
    void pace();
    bool quitRequested() const { return quitRequested_; }
    /// While a recorded run plays back, the player's pointer, keys, controllers and the window's
    /// focus reach nothing (the recording's own are played); closing the window and F11 still work.
    void ignorePlayerInput(bool ignore) { ignoringPlayer_ = ignore; }
    /// Sees each application pause (true) or resume the window sends, before it is sent.
    void setPauseTap(std::function<void(bool paused)> tap) { pauseTap_ = std::move(tap); }

    SDL_Renderer* renderer() const { return renderer_; }

private:
    void setPaused(Engine& world, bool paused);
    void toggleFullscreen();
    /// Keys and controllers; false for an event of neither.
    bool controlEvent(Engine& world, const SDL_Event& event);
    void openController(int deviceIndex);
    void closeController(int instanceId);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    std::vector<_SDL_GameController*> controllers_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool ignoringPlayer_ = false;
    std::function<void(bool)> pauseTap_;
    FramePacer pacer_;
};

}  // namespace engine
