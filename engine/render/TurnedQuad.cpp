#include "engine/render/TurnedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// a * b / 255, rounded, for 8-bit channels.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

bool blendTurnedQuad(const PixelTarget& target, const Image& picture, const Vec2 (&c)[4], const Vec2 (&uv)[4],
                     Rgba8 tint) {
    if (picture.empty() || tint.a == 0) return true;
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    const Vec2 farCorner = c[0] + across + up;
    if (std::abs(farCorner.x - c[2].x) > 0.05f || std::abs(farCorner.y - c[2].y) > 0.05f) return false;
    const float det = across.x * up.y - across.y * up.x;
    if (std::abs(det) < 1e-6f) return true;  // no area

    // Pixel position to the quad's own (s, t) in 0..1: s along `across`, t along `up`.
    const float sx = up.y / det, sy = -up.x / det;
    const float tx = -across.y / det, ty = across.x / det;
    const Vec2 du = uv[1] - uv[0], dv = uv[3] - uv[0];
    const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());

    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    const int x0 = std::max(target.clip.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.clip.x + target.clip.w, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(target.clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.clip.y + target.clip.h, static_cast<int>(std::ceil(maxY)));
    const Image::Pixel* texels = picture.data();
    const int texW = picture.width(), texH = picture.height();

    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - c[0].y;
        const float rowS = sy * py, rowT = ty * py;
        // The row's span inside 0 <= s, t < 1, from the two linear conditions per axis.
        float from = static_cast<float>(x0) + 0.5f - c[0].x, to = static_cast<float>(x1) - 0.5f - c[0].x;
        const auto narrow = [&](float k, float base) {  // keep 0 <= base + k * px < 1
            if (std::abs(k) < 1e-12f) {
                if (base < 0.0f || base >= 1.0f) to = from - 1.0f;
                return;
            }
            float a = (0.0f - base) / k, b = (1.0f - base) / k;
            if (a > b) std::swap(a, b);
            from = std::max(from, a);
            to = std::min(to, b);
        };
        narrow(sx, rowS);
        narrow(tx, rowT);
        if (from > to) continue;
        const int first = std::max(x0, static_cast<int>(std::ceil(from + c[0].x - 0.5f)));
        const int last = std::min(x1 - 1, static_cast<int>(std::floor(to + c[0].x - 0.5f)));
        std::uint8_t* row = target.bytes + static_cast<std::ptrdiff_t>(y) * target.pitch;
        // Texel coordinates are linear along the row: step them instead of mapping each pixel.
        const float px = static_cast<float>(first) + 0.5f - c[0].x;
        const float s0 = rowS + sx * px, t0 = rowT + tx * px;
        // In 16.16 fixed point, clamped into the picture (the span keeps them there but for rounding).
        const float u = (uv[0].x + du.x * s0 + dv.x * t0) * w, v = (uv[0].y + du.y * s0 + dv.y * t0) * h;
        constexpr float kOne = 65536.0f;
        std::int64_t fu = static_cast<std::int64_t>(u * kOne), fv = static_cast<std::int64_t>(v * kOne);
        const std::int64_t uStep = static_cast<std::int64_t>((du.x * sx + dv.x * tx) * w * kOne);
        const std::int64_t vStep = static_cast<std::int64_t>((du.y * sx + dv.y * tx) * h * kOne);
        const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        for (int x = first; x <= last; ++x, fu += uStep, fv += vStep) {
            const int tu = std::clamp(static_cast<int>(fu >> 16), 0, texW - 1);
            const int tv = std::clamp(static_cast<int>(fv >> 16), 0, texH - 1);
            const Image::Pixel src = texels[tv * texW + tu];
            if (src.a == 0) continue;
            std::uint8_t* d = row + static_cast<std::ptrdiff_t>(x) * 4;
            if (plainTint && src.a == 255) {
                d[target.red] = src.r, d[target.green] = src.g, d[target.blue] = src.b;
                if (target.alpha >= 0) d[target.alpha] = 255;
                continue;
            }
            const std::uint32_t a = mul255(src.a, tint.a);
            const std::uint32_t keep = 255 - a;
            const auto over = [a, keep](std::uint32_t top, std::uint32_t below) {
                return static_cast<std::uint8_t>(std::min(255u, mul255(top, a) + mul255(below, keep)));
            };
            d[target.red] = over(mul255(src.r, tint.r), d[target.red]);
            d[target.green] = over(mul255(src.g, tint.g), d[target.green]);
            d[target.blue] = over(mul255(src.b, tint.b), d[target.blue]);
            if (target.alpha >= 0) d[target.alpha] = over(255, d[target.alpha]);
        }
    }
    return true;
}

}  // namespace engine
