#pragma once
#include "engine/core/Math.h"

namespace engine {

/// How bright a colour looks, 0 (black) to 1 (white), from its sRGB channels; alpha is ignored.
float relativeLuminance(Color c);

/// How well two opaque colours stand apart: 1 (the same) to 21 (black against white). Text is
/// comfortably readable from 4.5.
float contrastRatio(Color x, Color y);

}  // namespace engine
