/*
 * Turns a silhouette mask into the masks of its lighting effects and paints them onto an image.
 * The functions ending in Mask do the geometry by shifting, blurring, subtracting and intersecting
 * coverage; their painting partners fill the result with a colour. Gloss is the exception, since
 * it needs the highlight's box for its gradient as well and so goes through the shared helpers
 * itself. Speckle takes its randomness from a hash of grid cell and seed, with no state kept
 * between calls.
 */
#include "content/kit/paint/Shading.h"

#include "content/kit/paint/Rasterizer.h"

namespace content::kit::paint {
namespace {

// Multiplication wraps modulo 2^32, which is well defined for unsigned values. The shifts carry
// high bits down into the low ones between multiplications, so neighbouring cells give unrelated
// results.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    return h ^ (h >> 16);
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and stays below 1. Density 1 therefore fills every cell and density 0 none.
float unitFrom(std::uint32_t h) { return static_cast<float>(h >> 8) / 16777216.0f; }

/// Adds a disc's coverage to `mask` (keeping the larger value), touching only its box.
void stampDisc(Mask& mask, Vec2 center, float radius) {
    // The soft edge ends half a pixel beyond the radius, so one extra pixel is enough. The
    // intersection keeps the writes inside the mask.
    const engine::RectInt box = intersect(Box::around(center, {radius + 1.0f, radius + 1.0f}).pixels(), mask.area());
    for (int y = box.y; y < box.y + box.h; ++y) {
        // A row starts at the mask's left edge, not at x = 0: with the area at 10 and the box at
        // 14, writing begins 4 floats in.
        float* row = mask.row(y) + (box.x - mask.area().x);
        for (int x = 0; x < box.w; ++x) {
            const Vec2 p{static_cast<float>(box.x + x) + 0.5f, static_cast<float>(y) + 0.5f};
            row[x] = std::max(row[x], std::clamp(0.5f - ((p - center).length() - radius), 0.0f, 1.0f));
        }
    }
}

// Shared by glossMask and gloss, so both place the highlight in the same box.
Box glossRegion(const Box& extent, const Gloss& g) { return extent.part(g.region.x0, g.region.y0, g.region.x1, g.region.y1); }

Mask glossIn(const Mask& shape, const Box& region, const Gloss& gloss) {
    const Vec2 center = region.center(), radii = region.size() * 0.5f;
    const engine::RectInt clip = shape.area();
    Mask light = rasterize(Shape::ellipse(center, radii).rotated(gloss.tilt, center), clip);
    if (gloss.crescent > 0.0f) {
        // The cut slides down the tilted axis. At crescent 0.35 it moves 0.7 of the vertical
        // radius, and its top, 1.1 radii from its own centre, lies 0.4 above the highlight's
        // centre. That leaves a band 0.6 radii thick; a larger value leaves a thicker one.
        const Vec2 down = direction(gloss.tilt + 90.0f) * (2.0f * radii.y * gloss.crescent);
        const Shape cut = Shape::ellipse(center + down, {radii.x * 1.2f, radii.y * 1.1f}).rotated(gloss.tilt, center + down);
        light = light.subtracted(rasterize(cut, clip));
    }
    // Clipping follows the blur, because blurring last would spread light past the silhouette.
    return light.blurred(gloss.blur).intersected(shape);
}

}  // namespace

// The result also covers the area under the shape, so the shadow has to be painted before the
// shape.
Mask dropShadowMask(const Mask& shape, const Shadow& shadow) { return shape.shifted(shadow.offset).blurred(shadow.blur); }

// Taking the shape away after scaling keeps a strong glow from tinting the interior.
Mask outerGlowMask(const Mask& shape, const Glow& glow) {
    return shape.blurred(glow.blur).scaled(glow.strength).subtracted(shape);
}

// The shade falls opposite to the offset: a copy moved up no longer covers the lower rim.
Mask innerShadowMask(const Mask& shape, Vec2 offset, float blur) {
    // The blurred outside is one minus the blurred shape, so no outside needs to be built.
    return shape.subtracted(shape.blurred(blur).shifted(offset));
}

Mask glossMask(const Mask& shape, const Gloss& gloss) {
    const Box extent = shape.extent(0.5f);
    if (extent.isNone()) return {};
    return glossIn(shape, glossRegion(extent, gloss), gloss);
}

Mask speckleMask(const Mask& shape, const Speckle& speckle) {
    Mask dots(shape.area());
    // Written so that NaN fails the comparison and becomes 1 too. The floor also avoids division
    // by zero and limits the number of cells to visit.
    const float cell = speckle.spacing >= 1.0f ? speckle.spacing : 1.0f;
    const engine::RectInt a = shape.area();
    // Clamping before the conversion leaves room for the extra cell on each side without integer
    // overflow.
    constexpr int kFar = 1 << 24;
    auto cellOf = [cell](int pixel, float (*round)(float)) {
        return toIntClamped(round(static_cast<float>(pixel) / cell), -kFar, kFar);
    };
    // Dots belonging to cells just outside can reach in through jitter and radius. With spacing 7
    // and a left edge at 10, the first cell is floor(1.43) - 1 = 0.
    const int cx0 = cellOf(a.x, std::floor) - 1, cy0 = cellOf(a.y, std::floor) - 1;
    const int cx1 = cellOf(a.x + a.w, std::ceil) + 1, cy1 = cellOf(a.y + a.h, std::ceil) + 1;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            // Negative cell numbers wrap to large unsigned ones, which the hash accepts like any
            // others.
            const auto ux = static_cast<std::uint32_t>(cx), uy = static_cast<std::uint32_t>(cy);
            if (unitFrom(hash(ux, uy, speckle.seed)) >= speckle.density) continue;
            const Vec2 jitter{unitFrom(hash(ux, uy, speckle.seed + 1)), unitFrom(hash(ux, uy, speckle.seed + 2))};
            // Radii vary between 0.6 and 1 times the size, so size 2 gives dots of 1.2 to 2
            // pixels.
            const float radius = speckle.size * (0.6f + 0.4f * unitFrom(hash(ux, uy, speckle.seed + 3)));
            stampDisc(dots, Vec2{static_cast<float>(cx) + jitter.x, static_cast<float>(cy) + jitter.y} * cell, radius);
        }
    return dots.intersected(shape);
}

void dropShadow(engine::Image& target, const Mask& shape, const Shadow& shadow) {
    fill(target, dropShadowMask(shape, shadow), shadow.color);
}

void outerGlow(engine::Image& target, const Mask& shape, const Glow& glow) {
    fill(target, outerGlowMask(shape, glow), glow.color);
}

void innerShadow(engine::Image& target, const Mask& shape, const Shadow& shadow) {
    fill(target, innerShadowMask(shape, shadow.offset, shadow.blur), shadow.color);
}

// With no offset the shading is even around the whole rim.
void innerGlow(engine::Image& target, const Mask& shape, const Glow& glow) {
    fill(target, innerShadowMask(shape, {}, glow.blur).scaled(glow.strength), glow.color);
}

void gloss(engine::Image& target, const Mask& shape, const Gloss& g) {
    const Box extent = shape.extent(0.5f);
    if (extent.isNone()) return;
    const Box region = glossRegion(extent, g);
    // Fade along the highlight's own downward axis.
    const Vec2 down = direction(g.tilt + 90.0f) * (region.height() * 0.5f);
    // Alpha 0.85 with fade 0.8 ends at 0.17; the clamp keeps the end alpha between zero and the
    // starting one.
    const Color faded = g.color.withAlpha(g.color.a * (1.0f - engine::clamp01(g.fade)));
    fill(target, glossIn(shape, region, g), linear(region.center() - down, region.center() + down, evenStops({g.color, faded})));
}

void speckle(engine::Image& target, const Mask& shape, const Speckle& s) { fill(target, speckleMask(shape, s), s.color); }

}  // namespace content::kit::paint
