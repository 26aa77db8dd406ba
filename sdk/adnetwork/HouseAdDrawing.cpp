/*
 * Turns rectangles, bars, sprites and stretched bands into quads, each handed to the render
 * context as four corners in game pixels with y down. Corners go bottom-left, bottom-right,
 * top-right, top-left, while texture coordinates run bottom-up, so uvMin belongs to the first
 * corner and uvMax to the third. A sprite without a texture or with an empty rectangle draws
 * nothing, because its size is used as a divisor. The easing curves clamp their input to 0..1, so
 * a caller can pass elapsed time over duration without checking for the end.
 */
#include "sdk/adnetwork/HouseAdDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace sdk::adnetwork::drawing {
namespace {

using engine::Vec2;

/// The sprite's rectangle as texture coordinates, bottom-left and top-right, bottom-up.
struct UvBox {
    Vec2 min, max;
};

// Sprite rectangles count y from the texture's top, so v is flipped: in a texture 100 high, a
// rectangle at y 20 and 30 high spans v 0.5 to 0.8. Needs a texture, so callers test drawable()
// first.
UvBox uvOf(const engine::Sprite& s) {
    const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    return {{s.rect.x / tw, 1.0f - (s.rect.y + s.rect.h) / th}, {(s.rect.x + s.rect.w) / tw, 1.0f - s.rect.y / th}};
}

void quad(engine::RenderContext& context, const engine::Texture* texture, Vec2 topLeft, Vec2 size, Vec2 uvMin,
          Vec2 uvMax, engine::Color color) {
    const Vec2 corners[4] = {{topLeft.x, topLeft.y + size.y},
                             {topLeft.x + size.x, topLeft.y + size.y},
                             {topLeft.x + size.x, topLeft.y},
                             topLeft};
    context.drawQuadPixels(texture, corners, uvMin, uvMax, color);
}

bool drawable(const engine::Sprite& s) { return s.texture && s.rect.w > 0 && s.rect.h > 0; }

}  // namespace

void fillRect(engine::RenderContext& context, Vec2 topLeft, Vec2 size, engine::Color color) {
    quad(context, nullptr, topLeft, size, {0, 0}, {1, 1}, color);
}

void fillBar(engine::RenderContext& context, Vec2 centre, float length, float thickness, float degrees,
             engine::Color color) {
    const float r = degrees * engine::kDegToRad;
    const Vec2 along = Vec2{std::cos(r), std::sin(r)} * (0.5f * length);
    // At right angles to `along`; at 0 degrees it points down the screen, which makes centre -
    // along + across the bottom-left corner.
    const Vec2 across = Vec2{-std::sin(r), std::cos(r)} * (0.5f * thickness);
    const Vec2 corners[4] = {centre - along + across, centre + along + across, centre + along - across,
                             centre - along - across};
    context.drawQuadPixels(nullptr, corners, {0, 0}, {1, 1}, color);
}

void texture(engine::RenderContext& context, const engine::Texture& t, Vec2 centre, Vec2 size, engine::Color color) {
    quad(context, &t, centre - size * 0.5f, size, {0, 0}, {1, 1}, color);
}

void sprite(engine::RenderContext& context, const engine::Sprite& s, const SpritePlacement& p) {
    if (!drawable(s) || p.color.a <= 0.0f) return;
    UvBox uv = uvOf(s);
    Vec2 pivot = s.pivot;
    // Swapping u alone would flip the picture in place; moving the pivot from, say, 0.2 to 0.8
    // keeps the same painted point on p.pivot.
    if (p.mirrored) {
        std::swap(uv.min.x, uv.max.x);
        pivot.x = 1.0f - pivot.x;
    }
    // Corners around the pivot, y down: bottom-left, bottom-right, top-right, top-left.
    const float left = -pivot.x * p.size.x, right = (1.0f - pivot.x) * p.size.x;
    // pivot.y counts up from the sprite's bottom: at 0.25 and 100 pixels high, the bottom edge
    // lies 25 below the pivot and the top edge 75 above.
    const float bottom = pivot.y * p.size.y, top = -(1.0f - pivot.y) * p.size.y;
    const float r = p.degrees * engine::kDegToRad, c = std::cos(r), sn = std::sin(r);
    const auto place = [&](float x, float y) { return Vec2{p.pivot.x + x * c - y * sn, p.pivot.y + x * sn + y * c}; };
    const Vec2 corners[4] = {place(left, bottom), place(right, bottom), place(right, top), place(left, top)};
    context.drawQuadPixels(s.texture.get(), corners, uv.min, uv.max, p.color);
}

void cover(engine::RenderContext& context, const engine::Sprite& s, Vec2 topLeft, Vec2 size, engine::Color color) {
    if (!drawable(s)) return;
    // The larger ratio fills both axes: a 100 x 200 sprite over 300 x 400 scales by 3 to 300 x 600
    // and sticks out 100 above and below. Trimming that is left to the caller's clip.
    const float scale = std::max(size.x / static_cast<float>(s.rect.w), size.y / static_cast<float>(s.rect.h));
    const Vec2 drawn{s.rect.w * scale, s.rect.h * scale};
    const UvBox uv = uvOf(s);
    quad(context, s.texture.get(), topLeft + (size - drawn) * 0.5f, drawn, uv.min, uv.max, color);
}

void band(engine::RenderContext& context, const engine::Sprite& s, Vec2 topLeft, Vec2 size, engine::Color color) {
    if (!drawable(s) || size.x <= 0.0f || size.y <= 0.0f) return;
    const UvBox uv = uvOf(s);
    const float capTexels = 0.5f * static_cast<float>(s.rect.h);
    const float capUv = (uv.max.x - uv.min.x) * capTexels / static_cast<float>(s.rect.w);
    // Half the band's height, but at most half its width so the caps cannot overlap. A band 100 x
    // 40 gets two caps of 20 and a middle of 60; one 10 x 40 gets caps of 5, each showing a
    // quarter of the cap's texture, and no middle.
    const float cap = std::min(0.5f * size.y * s.rect.h / std::max(1.0f, static_cast<float>(s.rect.h)), 0.5f * size.x);
    // A band shorter than its two caps shows the caps' outer parts only.
    const float capShown = capUv * std::min(1.0f, cap / (0.5f * size.y));
    quad(context, s.texture.get(), topLeft, {cap, size.y}, uv.min, {uv.min.x + capShown, uv.max.y}, color);
    if (size.x > 2.0f * cap)
        quad(context, s.texture.get(), {topLeft.x + cap, topLeft.y}, {size.x - 2.0f * cap, size.y},
             {uv.min.x + capUv, uv.min.y}, {uv.max.x - capUv, uv.max.y}, color);
    quad(context, s.texture.get(), {topLeft.x + size.x - cap, topLeft.y}, {cap, size.y},
         {uv.max.x - capShown, uv.min.y}, uv.max, color);
}

float outQuad(float t) {
    t = engine::clamp01(t);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float inQuad(float t) {
    t = engine::clamp01(t);
    return t * t;
}

float inOutSine(float t) { return 0.5f - 0.5f * std::cos(engine::clamp01(t) * 3.14159265f); }

// Starts at 0, peaks near 1.1 at about t = 0.58 and ends at exactly 1.
float outBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = engine::clamp01(t) - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace sdk::adnetwork::drawing
