#pragma once
#include <vector>

#include "content/kit/paint/Geometry.h"

namespace content::kit::paint {

/// Coverage (0..1) over a rectangle of canvas pixels; everything outside the rectangle is 0.
/// Shapes rasterise into masks, effects are made by combining and blurring them, and paints are
/// laid down through them. Operations return new masks and never touch their operands.
class Mask {
public:
    Mask() = default;
    explicit Mask(const engine::RectInt& area, float value = 0.0f);

    const engine::RectInt& area() const { return area_; }
    bool empty() const { return isEmpty(area_); }
    /// Coverage at pixel (x, y), 0 outside the area.
    float at(int x, int y) const;
    /// The pixels of row y (which must lie in the area), starting at area().x.
    float* row(int y) { return values_.data() + rowOffset(y); }
    const float* row(int y) const { return values_.data() + rowOffset(y); }

    /// Sum of coverage: the covered area in square pixels.
    double total() const;
    /// The tight box around pixels covered more than `threshold` (Box::none() when there are none).
    Box extent(float threshold = 0.0f) const;

    /// Gaussian-like blur of standard deviation `sigma` pixels (three box passes each way); the
    /// area grows by blurReach(sigma) on every side so no coverage is lost.
    Mask blurred(float sigma) const;
    static int blurReach(float sigma);
    /// Larger blurs are treated as this one.
    static constexpr float kMaxBlur = 512.0f;
    /// Moved by `by` pixels; fractional moves are resampled bilinearly. Throws
    /// std::invalid_argument for an offset that is not finite.
    Mask shifted(Vec2 by) const;
    /// Coverage of both (product), of this but not `other`, and of either (maximum).
    Mask intersected(const Mask& other) const;
    Mask subtracted(const Mask& other) const;
    Mask united(const Mask& other) const;
    /// Every value multiplied by `factor`, clamped to 0..1.
    Mask scaled(float factor) const;
    /// 1 - coverage over `within` (which need not match the area).
    Mask inverted(const engine::RectInt& within) const;
    /// Only the part inside `rect`.
    Mask clipped(const engine::RectInt& rect) const;

private:
    std::size_t rowOffset(int y) const {
        return static_cast<std::size_t>(y - area_.y) * static_cast<std::size_t>(area_.w);
    }
    engine::RectInt area_;
    std::vector<float> values_;
};

}  // namespace content::kit::paint
