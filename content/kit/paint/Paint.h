#pragma once
#include <initializer_list>
#include <variant>
#include <vector>

#include "content/kit/paint/Mask.h"
#include "engine/render/Image.h"

namespace content::kit::paint {

using engine::Color;

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient
    Color color{};
};
using GradientStops = std::vector<GradientStop>;

/// The colours spread evenly from offset 0 to 1.
GradientStops evenStops(std::initializer_list<Color> colors);

/// Colours change along the line from `from` (offset 0) to `to` (offset 1), constant across it.
struct LinearGradient {
    Vec2 from{};
    Vec2 to{};
    GradientStops stops{};
};

/// Colours change outwards from `center` (offset 0) to the ellipse of `radii` (offset 1).
struct RadialGradient {
    Vec2 center{};
    Vec2 radii{};
    GradientStops stops{};
};

/// What a shape is filled with. Gradients hold their end colours beyond their ends and blend
/// stops with premultiplied alpha, so fading a colour to transparent never passes through grey.
using Paint = std::variant<Color, LinearGradient, RadialGradient>;

LinearGradient linear(Vec2 from, Vec2 to, GradientStops stops);
/// Top to bottom across `box`.
LinearGradient vertical(const Box& box, Color top, Color bottom);
RadialGradient radial(Vec2 center, float radius, GradientStops stops);

/// The gradient's colour at offset `t` (throws std::invalid_argument for no stops).
Color sampleStops(const GradientStops& stops, float t);

/// Lays `paint` over `target` through `mask` (source over, straight alpha), times `opacity`.
void fill(engine::Image& target, const Mask& mask, const Paint& paint, float opacity = 1.0f);

}  // namespace content::kit::paint
