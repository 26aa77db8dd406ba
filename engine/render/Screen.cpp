/*
 * Forwards to the running engine's screen. Without an engine, reads give a default ScreenSize, and
 * `setSize` asserts, or does nothing where asserts are compiled out.
 */
#include "engine/render/Screen.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {
namespace {
ScreenSize current() { return Engine::exists() ? Engine::current().screen() : ScreenSize{}; }
}  // namespace

int Screen::width() { return current().width; }
int Screen::height() { return current().height; }

void Screen::setSize(int width, int height) {
    assert(Engine::exists() && "the screen belongs to the running engine");
    if (Engine::exists()) Engine::current().setScreenSize({width, height});
}

}  // namespace engine
