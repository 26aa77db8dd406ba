#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int width, int height, std::string& error) {
    screenWidth_ = width;
    screenHeight_ = height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    vsync_ = renderer_ != nullptr;
    if (!renderer_) {
        Log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    return true;
}

Window::Area Window::portraitArea(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    const float shape = static_cast<float>(screenWidth) / static_cast<float>(std::max(1, screenHeight));
    Area a{0, 0, windowWidth, windowHeight};
    if (static_cast<float>(windowWidth) > shape * static_cast<float>(windowHeight)) {
        a.w = std::max(1, static_cast<int>(shape * static_cast<float>(windowHeight) + 0.5f));
        a.x = (windowWidth - a.w) / 2;
    }
    return a;
}

Window::Area Window::gameArea() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return portraitArea(w, h, screenWidth_, screenHeight_);
}

void Window::setPaused(Engine& world, bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world.sendApplicationPause(paused);
}

void Window::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::pumpEvents(Engine& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested_ = true; break;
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

void Window::present() {
    SDL_SetRenderDrawColor(renderer_, 18, 20, 30, 255);
    SDL_RenderClear(renderer_);
    const Area a = gameArea();
    const SDL_Rect area{a.x, a.y, a.w, a.h};
    SDL_SetRenderDrawColor(renderer_, 40, 48, 84, 255);
    SDL_RenderFillRect(renderer_, &area);
    SDL_RenderPresent(renderer_);
    if (!vsync_) {
        // Without vsync, pace to the target frame rate rather than spin a core.
        const int fps = Engine::current().time().targetFrameRate > 0 ? Engine::current().time().targetFrameRate : 60;
        const Uint64 frameMs = 1000u / static_cast<Uint64>(fps);
        const Uint64 now = SDL_GetTicks64();
        if (lastPresentTicks_ && now - lastPresentTicks_ < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - (now - lastPresentTicks_)));
        lastPresentTicks_ = SDL_GetTicks64();
    }
}

}  // namespace engine
