#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

/// A CPU-side picture: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
/// Procedural art is drawn into images, textures are made from them, screenshots read into them.
class Image {
public:
    using Pixel = Rgba8;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Pixel& at(int x, int y) { return pixels_[index(x, y)]; }
    const Pixel& at(int x, int y) const { return pixels_[index(x, y)]; }
    /// Outside the image: a transparent pixel.
    Pixel get(int x, int y) const;
    void set(int x, int y, Pixel p);
    /// Composites `color` with coverage `alpha` (0..1) over the pixel ("source over").
    void blend(int x, int y, Color color, float alpha = 1.0f);
    void fill(Pixel p);

    const Pixel* data() const { return pixels_.data(); }
    Pixel* data() { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size() * sizeof(Pixel); }

    static Pixel toPixel(Color c);
    static Color toColor(Pixel p);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace engine
