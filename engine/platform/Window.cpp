#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/Viewport.h"

namespace engine {

Window::~Window() {
    setScreenAwakeWindow(false);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::startVideo(std::string& error) {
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
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    setScreenAwakeWindow(true);
    return true;
}

void Window::setIcon(const Image& icon) {
    if (!window_ || icon.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Image::Pixel*>(icon.data()), icon.width(),
                                                              icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::warning(std::string("cannot set the window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

void Window::setPaused(Engine& world, bool paused) {
    if (ignoringPlayer_ || paused_ == paused) return;
    paused_ = paused;
    if (pauseTap_) pauseTap_(paused);
    world.sendApplicationPause(paused);
}

void Window::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::pumpEvents(Engine& world) {
    Input& input = world.service<Input>();
    // Mouse positions arrive in window points, y down; touches arrive as mouse events too
    // (SDL_HINT_TOUCH_MOUSE_EVENTS). The game's screen sits in the window's centred 9:16 area,
    // and a pointer on a bar holds to its nearest edge.
    int windowWidth = Screen::width(), windowHeight = Screen::height();
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Viewport viewport(windowWidth, windowHeight, Screen::width(), Screen::height());
    const auto toScreen = [&viewport](int x, int y) {
        const Vec2 game = viewport.toGame({static_cast<float>(x), static_cast<float>(y)});
        return Vec2{game.x, static_cast<float>(Screen::height()) - game.y};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && !ignoringPlayer_) {
                    const Vec2 at = toScreen(e.button.x, e.button.y);
                    if (e.type == SDL_MOUSEBUTTONDOWN) input.press(at);
                    else input.release(at);
                }
                break;
            case SDL_MOUSEMOTION:
                if (!ignoringPlayer_) input.move(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: setPaused(world, true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: setPaused(world, false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void Window::pace() {
    // A 120 or 144 Hz display would otherwise run the game, and every rule that counts frames,
    // two or more times too fast.
    pacer_.endFrame(Engine::current().time().targetFrameRate);
}

}  // namespace engine
