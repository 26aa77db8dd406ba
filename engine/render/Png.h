#pragma once
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// Writes the image as a PNG file; on failure returns false with the reason in `error`.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
