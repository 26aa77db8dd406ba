/*
 * Turns an SDL surface into an engine image, converting it to RGBA32 first where needed.
 */
#include "engine/render/SurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace engine {

Image imageFromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row, because pitch may exceed width * 4 when SDL pads its rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    // Only a converted copy is freed here; the caller's own surface stays with the caller.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
