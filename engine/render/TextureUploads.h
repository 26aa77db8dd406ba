#pragma once
#include <deque>
#include <memory>
#include <mutex>

#include "engine/render/Texture.h"

namespace engine {

/// Pictures made ahead of play (on any thread) waiting for the renderer, which puts them on the
/// GPU a few at a time between frames, so that no frame of play makes or uploads a texture.
/// What is offered here is what play will draw: the renderer keeps it for the run.
class TextureUploads {
public:
    static void offer(std::shared_ptr<const Texture> texture);
    /// The oldest waiting picture, or null when none waits.
    static std::shared_ptr<const Texture> take();
    static void clear();
};

}  // namespace engine
