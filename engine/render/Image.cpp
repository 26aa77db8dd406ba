/*
 * Keeps pixels as bytes and goes through 0..1 floats to blend them. `get`, `set` and `blend` check
 * their coordinates; `at` does not, so its callers must stay inside.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

Image::Image(int width, int height, Pixel fillWith)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fillWith) {}

Image::Pixel Image::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return at(x, y);
}

void Image::set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    at(x, y) = p;
}

void Image::fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

namespace {
// Clamps first, as values outside 0..1 would not fit a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

Image::Pixel Image::toPixel(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

Color Image::toColor(Pixel p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

void Image::blend(int x, int y, Color color, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float srcA = clamp01(color.a * alpha);
    if (srcA <= 0.0f) return;
    const Color dst = toColor(at(x, y));
    const float outA = srcA + dst.a * (1.0f - srcA);
    if (outA <= 0.0f) {
        at(x, y) = {};
        return;
    }
    // Weights each colour by its share of the alpha, then divides by the total to stay
    // unpremultiplied.
    auto mix = [&](float s, float d) { return (s * srcA + d * dst.a * (1.0f - srcA)) / outA; };
    at(x, y) = toPixel({mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
}

}  // namespace engine
