/*
 * Saves an image by wrapping its pixels in an SDL surface for SDL_image to write.
 */
#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>


namespace engine {

bool writePng(const Image& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "the image is empty";
        return false;
    }
    // The surface borrows the pixels without copying, so the image must outlive it, and freeing
    // the surface leaves them alone. SDL takes a non-const pointer, hence the cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Image::Pixel*>(image.data()), image.width(),
                                                              image.height(), 32, image.width() * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
