/*
 * Undoes the sRGB curve per channel, weighs the three into a luminance, then compares two of those
 * whichever order they come in.
 */
#include "engine/render/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float linear(float channel) {
    const float c = clamp01(channel);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float relativeLuminance(Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

float contrastRatio(Color x, Color y) {
    const float lx = relativeLuminance(x), ly = relativeLuminance(y);
    // The 0.05 keeps black from dividing by zero: white against black gives 1.05 / 0.05 = 21.
    return (std::max(lx, ly) + 0.05f) / (std::min(lx, ly) + 0.05f);
}

}  // namespace engine
