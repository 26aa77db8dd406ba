#pragma once
#include <algorithm>

#include "engine/render/Image.h"

namespace content::art {

using engine::Color;

// min/max rather than branches: these run for every pixel drawn.
inline float unitClamp(float v) { return std::max(0.0f, std::min(1.0f, v)); }
inline std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(unitClamp(v) * 255.0f + 0.5f); }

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

}  // namespace content::art
