#include "engine/render/TurnedQuad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

/// a * b / 255, rounded, for 8-bit channels.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

/// Each of the four bytes of `p` times `k` / 255, rounded as mul255 does, two bytes per multiply.
inline std::uint32_t scaleBytes(std::uint32_t p, std::uint32_t k) {
    std::uint32_t even = (p & 0x00FF00FFu) * k + 0x00800080u;
    std::uint32_t odd = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return even | odd;
}

/// Premultiplied "source over" of one texel onto the pixel at `d`.
template <bool kFaded>
inline void blendTexel(std::uint8_t* d, std::uint32_t texel, int coverageShift, std::uint32_t alpha) {
    if constexpr (kFaded) texel = scaleBytes(texel, alpha);
    const std::uint32_t cover = (texel >> coverageShift) & 0xFFu;
    if (cover == 0) return;
    if (cover != 255) {
        std::uint32_t below;
        std::memcpy(&below, d, 4);
        texel += scaleBytes(below, 255 - cover);  // no byte overflows: each is at most cover + (255 - cover)
    }
    std::memcpy(d, &texel, 4);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUENVALE_BLEND_AVX2 1

// Asked once, before any frame; the processor's features are read in first, as static
// initialisers may run before the runtime's own.
const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

/// Each 16-bit word of `a` times the one of `b` / 255, rounded as mul255 does.
__attribute__((target("avx2"), always_inline)) inline __m256i scaleWords(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

/// Each byte of `p` times the matching byte of `k` / 255.
__attribute__((target("avx2"), always_inline)) inline __m256i scaleBytes8(__m256i p, __m256i k) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = scaleWords(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(k, zero));
    const __m256i high = scaleWords(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(k, zero));
    return _mm256_packus_epi16(low, high);
}

/// The texels of eight pixels of a row at once, as blendTexel does one (texel + below scaled by
/// what the texel leaves uncovered: a clear texel leaves the pixel as it is). Returns how many
/// pixels it blended, a multiple of eight up to `count`; the caller does the rest.
template <bool kFaded>
__attribute__((target("avx2"))) int blendRowAvx2(std::uint8_t* d, int count, std::int32_t iu, std::int32_t iv,
                                                 std::int32_t su, std::int32_t sv, const TintedPicture::Tile* tiles,
                                                 int tilesAcross, int coverageByte, std::uint8_t alpha) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(iu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(su)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(iv), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sv)));
    const __m256i uStep = _mm256_set1_epi32(su * 8), vStep = _mm256_set1_epi32(sv * 8);
    const __m256i across = _mm256_set1_epi32(tilesAcross), three = _mm256_set1_epi32(3);
    const __m256i full = _mm256_set1_epi8(static_cast<char>(255)), faded = _mm256_set1_epi8(static_cast<char>(alpha));
    alignas(32) std::int8_t spread[32];  // each byte takes its pixel's coverage byte
    for (int i = 0; i < 32; ++i) spread[i] = static_cast<std::int8_t>((i & ~3 & 15) + coverageByte);
    const __m256i coverage = _mm256_load_si256(reinterpret_cast<const __m256i*>(spread));
    int done = 0;
    for (; done + 8 <= count; done += 8, d += 32, u = _mm256_add_epi32(u, uStep), v = _mm256_add_epi32(v, vStep)) {
        const __m256i x = _mm256_srai_epi32(u, 16), y = _mm256_srai_epi32(v, 16);
        const __m256i tile = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(y, 2), across), _mm256_srai_epi32(x, 2));
        const __m256i within = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(y, three), 2), _mm256_and_si256(x, three));
        const __m256i index = _mm256_or_si256(_mm256_slli_epi32(tile, 4), within);
        __m256i texel = _mm256_i32gather_epi32(reinterpret_cast<const int*>(tiles), index, 4);
        if constexpr (kFaded) texel = scaleBytes8(texel, faded);
        const __m256i cover = _mm256_shuffle_epi8(texel, coverage);
        const int covered = _mm256_movemask_epi8(_mm256_cmpeq_epi8(cover, full));
        if (covered == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), texel);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(cover, _mm256_setzero_si256())) == -1) continue;
        const __m256i below = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
        const __m256i kept = scaleBytes8(below, _mm256_sub_epi8(full, cover));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_add_epi8(texel, kept));
    }
    return done;
}
#endif

/// The walk over the target's rows, each limited to the span inside the parallelogram.
template <bool kFaded>
bool blendParallelogram(const PixelTarget& target, const TintedPicture& picture, const Vec2 (&c)[4],
                        const Vec2 (&uv)[4], std::uint32_t alpha) {
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    const Vec2 farCorner = c[0] + across + up;
    if (std::abs(farCorner.x - c[2].x) > 0.05f || std::abs(farCorner.y - c[2].y) > 0.05f) return false;
    const float det = across.x * up.y - across.y * up.x;
    if (std::abs(det) < 1e-6f) return true;  // no area

    // Pixel position to the quad's own (s, t) in 0..1: s along `across`, t along `up`.
    const float sx = up.y / det, sy = -up.x / det;
    const float tx = -across.y / det, ty = across.x / det;
    const Vec2 du = uv[1] - uv[0], dv = uv[3] - uv[0];
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);

    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    const int x0 = std::max(target.clip.x, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.clip.x + target.clip.w, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(target.clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.clip.y + target.clip.h, static_cast<int>(std::ceil(maxY)));
    const int texW = picture.width, texH = picture.height;
    const int coverageShift = 8 * target.coverageByte();
    // Locals, not members: the stores into the target could alias the picture's fields otherwise.
    const TintedPicture::Tile* tiles = picture.tiles.data();
    const int tilesAcross = picture.tilesAcross;
    const auto texel = [tiles, tilesAcross](int x, int y) {
        return tiles[(y >> 2) * tilesAcross + (x >> 2)].texels[(y & 3) << 2 | (x & 3)];
    };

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
        // Texel coordinates are linear along the row: when both ends fall inside the picture, so
        // does every pixel between, and the walk needs no clamping (nor 64 bits).
        const std::int64_t uEnd = fu + uStep * (last - first), vEnd = fv + vStep * (last - first);
        const auto inside = [](std::int64_t f, int size) { return f >= 0 && (f >> 16) < size; };
        std::uint8_t* d = row + static_cast<std::ptrdiff_t>(first) * 4;
        if (texW < 32768 && texH < 32768 && inside(fu, texW) && inside(uEnd, texW) && inside(fv, texH) &&
            inside(vEnd, texH)) {
            auto iu = static_cast<std::int32_t>(fu), iv = static_cast<std::int32_t>(fv);
            const auto su = static_cast<std::int32_t>(uStep), sv = static_cast<std::int32_t>(vStep);
            int x = first;
#ifdef QUENVALE_BLEND_AVX2
            if (hasAvx2) {
                const int done = blendRowAvx2<kFaded>(d, last - first + 1, iu, iv, su, sv, tiles, tilesAcross,
                                                      coverageShift / 8, static_cast<std::uint8_t>(alpha));
                x += done, d += 4 * done, iu += su * done, iv += sv * done;
            }
#endif
            for (; x <= last; ++x, iu += su, iv += sv, d += 4)
                blendTexel<kFaded>(d, texel(iu >> 16, iv >> 16), coverageShift, alpha);
            continue;
        }
        for (int x = first; x <= last; ++x, fu += uStep, fv += vStep, d += 4) {
            const int tu = std::clamp(static_cast<int>(fu >> 16), 0, texW - 1);
            const int tv = std::clamp(static_cast<int>(fv >> 16), 0, texH - 1);
            blendTexel<kFaded>(d, texel(tu, tv), coverageShift, alpha);
        }
    }
    return true;
}

bool blendParallelogram(const PixelTarget& target, const TintedPicture& picture, const Vec2 (&c)[4],
                        const Vec2 (&uv)[4], std::uint8_t alpha) {
    if (alpha == 255) return blendParallelogram<false>(target, picture, c, uv, alpha);
    return blendParallelogram<true>(target, picture, c, uv, alpha);
}

}  // namespace

TintedPicture TintedPicture::of(const Image& picture, Rgba8 tint, const PixelTarget& layout) {
    const int across = (picture.width() + 3) / 4, down = (picture.height() + 3) / 4;
    TintedPicture out{picture.width(), picture.height(), across, {}, layout};
    out.tiles.resize(static_cast<std::size_t>(across) * static_cast<std::size_t>(down));
    std::uint8_t tinted[3][256];  // each channel times its tint, looked up rather than multiplied
    for (std::uint32_t v = 0; v < 256; ++v) {
        tinted[0][v] = static_cast<std::uint8_t>(mul255(v, tint.r));
        tinted[1][v] = static_cast<std::uint8_t>(mul255(v, tint.g));
        tinted[2][v] = static_cast<std::uint8_t>(mul255(v, tint.b));
    }
    const int red = 8 * layout.red, green = 8 * layout.green, blue = 8 * layout.blue;
    const int cover = 8 * layout.coverageByte();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Image::Pixel p = picture.at(x, y);
            out.tiles[static_cast<std::size_t>((y >> 2) * across + (x >> 2))].texels[(y & 3) << 2 | (x & 3)] =
                p.a == 0 ? 0u
                         : mul255(tinted[0][p.r], p.a) << red | mul255(tinted[1][p.g], p.a) << green |
                               mul255(tinted[2][p.b], p.a) << blue | std::uint32_t{p.a} << cover;
        }
    return out;
}

bool blendTurnedQuad(const PixelTarget& target, const TintedPicture& picture, const Vec2 (&c)[4], const Vec2 (&uv)[4],
                     std::uint8_t alpha, const RectInt* content) {
    if (!picture.layout.sameLayout(target)) return false;
    if (picture.empty() || alpha == 0) return true;
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    const Vec2 farCorner = c[0] + across + up;
    if (std::abs(farCorner.x - c[2].x) > 0.05f || std::abs(farCorner.y - c[2].y) > 0.05f) return false;
    const Vec2 du = uv[1] - uv[0], dv = uv[3] - uv[0];
    const bool uprightPicture = std::abs(du.y) < 1e-6f && std::abs(dv.x) < 1e-6f && std::abs(du.x) > 1e-9f &&
                                std::abs(dv.y) > 1e-9f;
    if (!content || !uprightPicture) return blendParallelogram(target, picture, c, uv, alpha);

    // Only the part of the quad showing the picture's content is walked: clear margins cost nothing.
    const auto span = [](float start, float step, float lo, float hi, float& from, float& to) {
        from = (lo - start) / step;
        to = (hi - start) / step;
        if (from > to) std::swap(from, to);
        from = std::max(from, 0.0f);
        to = std::min(to, 1.0f);
    };
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    float s0, s1, t0, t1;
    span(uv[0].x, du.x, static_cast<float>(content->x) / w, static_cast<float>(content->x + content->w) / w, s0, s1);
    span(uv[0].y, dv.y, static_cast<float>(content->y) / h, static_cast<float>(content->y + content->h) / h, t0, t1);
    if (s0 >= s1 || t0 >= t1) return true;
    const auto at = [&](float s, float t) { return c[0] + across * s + up * t; };
    const auto uvAt = [&](float s, float t) { return uv[0] + du * s + dv * t; };
    const Vec2 trimmed[4] = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
    const Vec2 trimmedUv[4] = {uvAt(s0, t0), uvAt(s1, t0), uvAt(s1, t1), uvAt(s0, t1)};
    return blendParallelogram(target, picture, trimmed, trimmedUv, alpha);
}

bool blendTurnedQuad(const PixelTarget& target, const Image& picture, const Vec2 (&c)[4], const Vec2 (&uv)[4],
                     Rgba8 tint, const RectInt* content) {
    if (picture.empty() || tint.a == 0) return true;
    return blendTurnedQuad(target, TintedPicture::of(picture, tint, target), c, uv, tint.a, content);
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
