#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int screenWidth = 720;
int screenHeight = 1280;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

}  // namespace engine
