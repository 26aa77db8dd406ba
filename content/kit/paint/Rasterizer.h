#pragma once
#include "content/kit/paint/Mask.h"
#include "content/kit/paint/Shape.h"

namespace content::kit::paint {

/// The shape's coverage over the pixels of `clip` it may touch: 0.5 - distance at each pixel
/// centre, clamped, which is the exact area for straight edges and a ~1 px ramp elsewhere.
Mask rasterize(const Shape& shape, const engine::RectInt& clip);

}  // namespace content::kit::paint
