/*
 * Owns the SDL window, its renderer and the open game controllers, and turns SDL events into calls
 * on Input, Controls and the engine's pause. open() starts video if startVideo has not, then makes
 * the window, the renderer and the controller subsystem in that order; the destructor takes them
 * down in reverse. pumpEvents drains the event queue: F11 is taken first, controlEvent is offered
 * the rest, and what it declines is handled as pointer, quit or focus events. While
 * ignoringPlayer_ is set, the pointer, keys, buttons and pause changes are held back.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/platform/ControlMapping.h"
#include "engine/platform/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/Viewport.h"

namespace engine {

// Each resource is tested or flagged, so an open() that failed partway is undone as far as it got.
// Controllers close before their subsystem quits, and the renderer goes before the window it draws
// to.
Window::~Window() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    setScreenAwakeWindow(false);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::startVideo(std::string& error) {
    // SDL counts subsystem starts, so a second call must not start video again: the destructor
    // quits it once.
    if (videoStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool Window::open(const std::string& title, int width, int height, std::string& error) {
    if (!startVideo(error)) return false;
    // Fit the requested screen inside the display, keeping its shape.
    int w = width, h = height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The cap of 1 means the window is shrunk but not enlarged, and 0.92 leaves a margin. A
        // 1080 x 1920 request on 1920 x 1040 usable pixels gets 956.8 / 1920 = 0.498, so the
        // window is 538 x 956.
        const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(w),
                                    0.92f * static_cast<float>(usable.h) / static_cast<float>(h)});
        w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
        h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    // The window made above stays in window_, and the destructor destroys it.
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    setScreenAwakeWindow(true);
    // Controllers already plugged in arrive as device-added events.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Not a failure of open(): the window still works with pointer and keys.
    if (!controllersStarted_) Log::warning(std::string("no game controllers (") + SDL_GetError() + ")");
    return true;
}

void Window::setIcon(const Image& icon) {
    if (!window_ || icon.empty()) return;
    // The surface borrows the icon's pixels without copying them, with rows of width * 4 bytes, so
    // it must be freed while the icon still exists. The cast only satisfies SDL's signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Image::Pixel*>(icon.data()), icon.width(),
                                                              icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::warning(std::string("cannot set the window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

// Takes the device index that an added event carries. A removed event carries an instance id, a
// different number, so closeController looks the handle up by that id.
void Window::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::warning(std::string("cannot open game controller ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    // SDL opens a device again for each added event of it; keep one handle each.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
        // Opening a device that is already open returns the same pointer and raises its reference
        // count; this close drops the extra reference and leaves the stored handle open.
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_.push_back(controller);
    const char* name = SDL_GameControllerName(controller);
    Log::info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void Window::closeController(int instanceId) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(instanceId);
    if (!controller) return;
    // Taken off the list before it is closed, or the destructor would close the same handle again.
    std::erase(controllers_, controller);
    SDL_GameControllerClose(controller);
    Log::info("game controller disconnected");
}

bool Window::controlEvent(Engine& world, const SDL_Event& e) {
    Controls& controls = world.service<Controls>();
    switch (e.type) {
        // Device events are handled even while the player is ignored, so the list of controllers
        // is still right when playback ends.
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            controls.releaseAll();  // what it held is let go
            return true;
        default:
            // A recorded run plays back its own finger; the player's keys and buttons reach nothing.
            return !ignoringPlayer_ && passControlEvent(controls, e);
    }
}

void Window::setPaused(Engine& world, bool paused) {
    // Minimising can bring both a minimised and a focus-lost event; the comparison lets only the
    // first through, so the engine gets one pause and not two.
    if (ignoringPlayer_ || paused_ == paused) return;
    paused_ = paused;
    if (pauseTap_) pauseTap_(paused);
    world.sendApplicationPause(paused);
}

void Window::toggleFullscreen() {
    // Asks SDL for the window's present state instead of keeping a flag that could fall out of
    // step with it.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::pumpEvents(Engine& world) {
    Input& input = world.service<Input>();
    Controls& controls = world.service<Controls>();
    // Mouse positions arrive in window points, y down; touches arrive as mouse events too
    // (SDL_HINT_TOUCH_MOUSE_EVENTS). The game's screen sits in the window's centred 9:16 area,
    // and a pointer on a bar holds to its nearest edge.
    int windowWidth = Screen::width(), windowHeight = Screen::height();
    // The size is read once per call, so a resize found in this batch of events affects pointer
    // positions from the next call on.
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Viewport viewport(windowWidth, windowHeight, Screen::width(), Screen::height());
    const auto toScreen = [&viewport](int x, int y) {
        const Vec2 game = viewport.toGame({static_cast<float>(x), static_cast<float>(y)});
        // Flips y, as the engine's pointer positions have their origin at the bottom: on a screen
        // 1920 high, 100 from the top becomes 1820.
        return Vec2{game.x, static_cast<float>(Screen::height()) - game.y};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
            // Holding F11 sends repeated key-down events. Only the first toggles, but the repeats
            // are swallowed too, so they do not reach Controls.
            if (!e.key.repeat) toggleFullscreen();
            continue;
        }
        if (controlEvent(world, e)) continue;
        switch (e.type) {
            case SDL_QUIT: quitRequested_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && !ignoringPlayer_) {
                    const Vec2 at = toScreen(e.button.x, e.button.y);
                    controls.pointerDeviceUsed();
                    if (e.type == SDL_MOUSEBUTTONDOWN) input.press(at);
                    else input.release(at);
                }
                break;
            case SDL_MOUSEMOTION:
                // A mouse nudged while the keys play the finger would snatch it away.
                if (ignoringPlayer_ || controls.finger().down()) break;
                controls.pointerDeviceUsed();
                input.move(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        controls.releaseAll();  // its key-up events go to another window
                        setPaused(world, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: setPaused(world, false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

// Meant to run once per frame, after presenting. A target rate that is not positive falls back to
// the pacer's default.
void Window::pace() {
    // A 120 or 144 Hz display would otherwise run the game, and every rule that counts frames,
    // two or more times too fast.
    pacer_.endFrame(Engine::current().time().targetFrameRate);
}

}  // namespace engine
