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

/// The walk with each channel's byte fixed at compile time (R, G, B, A; A < 0: no alpha); the
/// offsets of `target` are used when they are all negative (any other layout).
template <int R, int G, int B, int A>
bool blendParallelogramAs(const PixelTarget& target, const Image& picture, const Vec2 (&c)[4], const Vec2 (&uv)[4],
                          Rgba8 tint) {
    constexpr bool kFixed = R >= 0;
    const int red = kFixed ? R : target.red, green = kFixed ? G : target.green, blue = kFixed ? B : target.blue;
    const int alpha = kFixed ? A : target.alpha;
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
    // Each channel times its tint, looked up rather than multiplied per pixel.
    std::uint8_t tinted[3][256];
    for (std::uint32_t v = 0; v < 256; ++v) {
        tinted[0][v] = static_cast<std::uint8_t>(mul255(v, tint.r));
        tinted[1][v] = static_cast<std::uint8_t>(mul255(v, tint.g));
        tinted[2][v] = static_cast<std::uint8_t>(mul255(v, tint.b));
    }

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
        const auto put = [&](int x, Image::Pixel src) {
            if (src.a == 0) return;
            std::uint8_t* d = row + static_cast<std::ptrdiff_t>(x) * 4;
            if (src.a == 255 && tint.a == 255) {  // covers what is below: no blending
                d[red] = tinted[0][src.r], d[green] = tinted[1][src.g], d[blue] = tinted[2][src.b];
                if (alpha >= 0) d[alpha] = 255;
                return;
            }
            const std::uint32_t a = mul255(src.a, tint.a);
            const std::uint32_t keep = 255 - a;
            const auto over = [a, keep](std::uint32_t top, std::uint32_t below) {
                return static_cast<std::uint8_t>(std::min(255u, mul255(top, a) + mul255(below, keep)));
            };
            d[red] = over(tinted[0][src.r], d[red]);
            d[green] = over(tinted[1][src.g], d[green]);
            d[blue] = over(tinted[2][src.b], d[blue]);
            if (alpha >= 0) d[alpha] = over(255, d[alpha]);
        };
        // Texel coordinates are linear along the row: when both ends fall inside the picture, so
        // does every pixel between, and the walk needs no clamping (nor 64 bits).
        const std::int64_t uEnd = fu + uStep * (last - first), vEnd = fv + vStep * (last - first);
        const auto inside = [](std::int64_t f, int size) { return f >= 0 && (f >> 16) < size; };
        if (texW < 32768 && texH < 32768 && inside(fu, texW) && inside(uEnd, texW) && inside(fv, texH) &&
            inside(vEnd, texH)) {
            auto iu = static_cast<std::int32_t>(fu), iv = static_cast<std::int32_t>(fv);
            const auto su = static_cast<std::int32_t>(uStep), sv = static_cast<std::int32_t>(vStep);
            for (int x = first; x <= last; ++x, iu += su, iv += sv) put(x, texels[(iv >> 16) * texW + (iu >> 16)]);
            continue;
        }
        for (int x = first; x <= last; ++x, fu += uStep, fv += vStep) {
            const int tu = std::clamp(static_cast<int>(fu >> 16), 0, texW - 1);
            const int tv = std::clamp(static_cast<int>(fv >> 16), 0, texH - 1);
            put(x, texels[tv * texW + tu]);
        }
    }
    return true;
}

bool blendParallelogram(const PixelTarget& target, const Image& picture, const Vec2 (&c)[4], const Vec2 (&uv)[4],
                        Rgba8 tint) {
    const auto is = [&target](int r, int g, int b, int a) {
        return target.red == r && target.green == g && target.blue == b && target.alpha == a;
    };
    // The offscreen surface and the usual window surfaces.
    if (is(0, 1, 2, 3)) return blendParallelogramAs<0, 1, 2, 3>(target, picture, c, uv, tint);
    if (is(2, 1, 0, 3)) return blendParallelogramAs<2, 1, 0, 3>(target, picture, c, uv, tint);
    if (is(2, 1, 0, -1)) return blendParallelogramAs<2, 1, 0, -1>(target, picture, c, uv, tint);
    return blendParallelogramAs<-1, -1, -1, -1>(target, picture, c, uv, tint);
}

}  // namespace

bool blendTurnedQuad(const PixelTarget& target, const Image& picture, const Vec2 (&c)[4], const Vec2 (&uv)[4],
                     Rgba8 tint, const RectInt* content) {
    if (picture.empty() || tint.a == 0) return true;
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    const Vec2 farCorner = c[0] + across + up;
    if (std::abs(farCorner.x - c[2].x) > 0.05f || std::abs(farCorner.y - c[2].y) > 0.05f) return false;
    const Vec2 du = uv[1] - uv[0], dv = uv[3] - uv[0];
    const bool uprightPicture = std::abs(du.y) < 1e-6f && std::abs(dv.x) < 1e-6f && std::abs(du.x) > 1e-9f &&
                                std::abs(dv.y) > 1e-9f;
    if (!content || !uprightPicture) return blendParallelogram(target, picture, c, uv, tint);

    // Only the part of the quad showing the picture's content is walked: clear margins cost nothing.
    const auto span = [](float start, float step, float lo, float hi, float& from, float& to) {
        from = (lo - start) / step;
        to = (hi - start) / step;
        if (from > to) std::swap(from, to);
        from = std::max(from, 0.0f);
        to = std::min(to, 1.0f);
    };
    const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
    float s0, s1, t0, t1;
    span(uv[0].x, du.x, static_cast<float>(content->x) / w, static_cast<float>(content->x + content->w) / w, s0, s1);
    span(uv[0].y, dv.y, static_cast<float>(content->y) / h, static_cast<float>(content->y + content->h) / h, t0, t1);
    if (s0 >= s1 || t0 >= t1) return true;
    const auto at = [&](float s, float t) { return c[0] + across * s + up * t; };
    const auto uvAt = [&](float s, float t) { return uv[0] + du * s + dv * t; };
    const Vec2 trimmed[4] = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
    const Vec2 trimmedUv[4] = {uvAt(s0, t0), uvAt(s1, t0), uvAt(s1, t1), uvAt(s0, t1)};
    return blendParallelogram(target, picture, trimmed, trimmedUv, tint);
}

/// The smallest rectangle of texels holding every texel that is not fully clear.
RectInt contentBounds(const Image& picture) {
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y).a != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace engine
