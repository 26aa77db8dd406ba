#pragma once
#include <algorithm>

#include "engine/render/Image.h"

namespace content::kit::paint {

using engine::Color;

// min/max rather than branches: these run for every pixel drawn.
// NaN comes out as 0: std::max returns its first argument when the comparison fails.
inline float unitClamp(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(unitClamp(v) * 255.0f + 0.5f); }

/// Coverage below this cannot move any channel of an opaque pixel by half a step; blurs leave
/// such crumbs over large areas, and skipping them saves most of the blending work.
constexpr float kInvisibleCoverage = 1.0f / 1024.0f;

/// engine::Image::blend's "source over" on straight alpha, inlined for the drawing loops: the
/// colours are weighted by their alphas, so a light edge over a transparent pixel stays light.
[[gnu::always_inline]] inline void blendOver(engine::Rgba8& dst, const Color& src, float coverage) {
    const float srcA = unitClamp(src.a * coverage);
    if (srcA <= 0.0f) return;
    if (srcA >= 1.0f || dst.a == 0) {
        dst = {toByte(src.r), toByte(src.g), toByte(src.b), toByte(srcA)};
        return;
    }
    constexpr float kInv = 1.0f / 255.0f;
    const float dstA = dst.a * kInv;
    const float keep = dstA * (1.0f - srcA);
    const float outA = srcA + keep;
    const float invOut = 1.0f / outA;
    dst = {toByte((src.r * srcA + dst.r * kInv * keep) * invOut), toByte((src.g * srcA + dst.g * kInv * keep) * invOut),
           toByte((src.b * srcA + dst.b * kInv * keep) * invOut), toByte(outA)};
}

}  // namespace content::kit::paint
