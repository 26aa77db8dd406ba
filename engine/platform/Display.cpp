/*
 * Passes the wish for an awake screen on to SDL. The wish and the window may arrive in either
 * order and from different threads, so both are kept under one mutex and whichever comes second
 * applies the wish.
 */
#include "engine/platform/Display.h"

#include <SDL.h>

#include <mutex>
#include <optional>

namespace engine {
namespace {

std::mutex screenAwakeMutex;
// Empty until the first wish, so opening a window before then leaves SDL's setting untouched.
std::optional<bool> screenAwakeWish;
bool windowOpen = false;

void applyScreenAwake(bool awake) {
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace

void keepScreenAwake(bool awake) {
    std::lock_guard lock(screenAwakeMutex);
    screenAwakeWish = awake;
    if (windowOpen) applyScreenAwake(awake);
}

void setScreenAwakeWindow(bool open) {
    std::lock_guard lock(screenAwakeMutex);
    windowOpen = open && SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (windowOpen && screenAwakeWish) applyScreenAwake(*screenAwakeWish);
}

}  // namespace engine
