#pragma once
#include "engine/render/Image.h"

struct SDL_Surface;

namespace engine {

/// Copies an SDL surface of any pixel format into an RGBA image (empty if it cannot convert).
Image imageFromSurface(SDL_Surface* surface);

}  // namespace engine
