#include "engine/platform/Display.h"

#include <SDL.h>

namespace engine {

void keepScreenAwake(bool awake) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace engine
