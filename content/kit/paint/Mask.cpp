/*
 * Stores coverage as one float per pixel over a rectangle of the canvas and derives new masks from
 * it by blurring, shifting and combining. Coverage outside the rectangle counts as zero, so each
 * operation first works out the area its result can occupy and then fills only that. Rows are
 * addressed by canvas y, while x within a row is relative to the area's left edge, hence the
 * offsets where two masks meet.
 */
#include "content/kit/paint/Mask.h"

#include <array>
#include <stdexcept>

namespace content::kit::paint {
namespace {

/// Radii of three box blurs whose sum approximates a Gaussian of `sigma`.
std::array<int, 3> boxRadii(float sigma) {
    // Written as a negation so that NaN also means no blur.
    if (!(sigma > 0.0f)) return {0, 0, 0};
    sigma = std::min(sigma, Mask::kMaxBlur);
    const float variance12 = 12.0f * sigma * sigma;
    // Box widths must be odd to have a centre pixel. For sigma 2, sqrt(48 / 3 + 1) = 4.12 gives 4,
    // lowered to 3.
    int lower = toIntClamped(std::floor(std::sqrt(variance12 / 3.0f + 1.0f)), 1, 1 << 16);
    if (lower % 2 == 0) --lower;
    const float fl = static_cast<float>(lower);
    // Works out how many of the three boxes take the smaller width so that their variances add up
    // to about sigma squared. For sigma 2 this is -24 / -16 = 1.5, rounded to 2: widths 3, 3 and
    // 5, radii 1, 1 and 2.
    const float mIdeal = (variance12 - 3.0f * fl * fl - 12.0f * fl - 9.0f) / (-4.0f * fl - 4.0f);
    const int m = toIntClamped(std::round(mIdeal), 0, 3);
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i) radii[i] = ((i < m ? lower : lower + 2) - 1) / 2;
    return radii;
}

/// `in` (h rows of w) written as w rows of h.
void transpose(const float* in, float* out, int w, int h) {
    // Working in small tiles keeps both the rows read and the rows written in cache; `out` must
    // not overlap `in`.
    constexpr int kBlock = 32;
    for (int y0 = 0; y0 < h; y0 += kBlock)
        for (int x0 = 0; x0 < w; x0 += kBlock)
            for (int y = y0; y < std::min(y0 + kBlock, h); ++y)
                for (int x = x0; x < std::min(x0 + kBlock, w); ++x)
                    out[static_cast<std::ptrdiff_t>(x) * h + y] = in[static_cast<std::ptrdiff_t>(y) * w + x];
}

/// Centred box sums of radius r down the columns of a w x h block (zeros beyond its ends), all
/// columns of a row at once so the loops vectorise.
void boxColumns(const float* in, float* out, int w, int h, int r, float inv, std::vector<float>& sum) {
    sum.assign(static_cast<std::size_t>(w), 0.0f);
    float* acc = sum.data();
    auto rowOf = [w](const float* base, int y) { return base + static_cast<std::ptrdiff_t>(y) * w; };
    // Loads rows 0 to r - 1 only. The main loop adds row y + r before writing row y and drops row
    // y - r after it, so each output sums rows y - r to y + r.
    for (int y = 0; y < std::min(r, h); ++y)
        for (int x = 0; x < w; ++x) acc[x] += rowOf(in, y)[x];
    for (int y = 0; y < h; ++y) {
        if (y + r < h) {
            const float* add = rowOf(in, y + r);
            for (int x = 0; x < w; ++x) acc[x] += add[x];
        }
        float* dst = out + static_cast<std::ptrdiff_t>(y) * w;
        // Repeated adding and subtracting can leave a tiny negative remainder where the sum should
        // be zero.
        for (int x = 0; x < w; ++x) dst[x] = std::max(acc[x], 0.0f) * inv;
        if (y - r >= 0) {
            const float* drop = rowOf(in, y - r);
            for (int x = 0; x < w; ++x) acc[x] -= drop[x];
        }
    }
}

}  // namespace

// An empty or negative-sized area becomes the zero rectangle first, since a negative size cast to
// size_t would ask for a huge allocation.
Mask::Mask(const engine::RectInt& area, float value)
    : area_(isEmpty(area) ? engine::RectInt{} : area),
      values_(static_cast<std::size_t>(area_.w) * static_cast<std::size_t>(area_.h), value) {}

float Mask::at(int x, int y) const {
    if (x < area_.x || y < area_.y || x >= area_.x + area_.w || y >= area_.y + area_.h) return 0.0f;
    return row(y)[x - area_.x];
}

// Sums in double because a float total would lose small values over a large mask.
double Mask::total() const {
    double sum = 0.0;
    for (float v : values_) sum += v;
    return sum;
}

Box Mask::extent(float threshold) const {
    int left = area_.w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < area_.h; ++y) {
        const float* r = row(area_.y + y);
        int first = 0;
        while (first < area_.w && !(r[first] > threshold)) ++first;
        if (first == area_.w) continue;
        // Needs no lower bound: the scan from the left has already found a pixel above the
        // threshold in this row.
        int last = area_.w - 1;
        while (!(r[last] > threshold)) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = y;
        bottom = y;
    }
    // The far edges are exclusive: columns 3 to 5 above the threshold give x from 3 to 6.
    if (top < 0) return Box::none();
    return {static_cast<float>(area_.x + left), static_cast<float>(area_.y + top), static_cast<float>(area_.x + right + 1),
            static_cast<float>(area_.y + bottom + 1)};
}

// Pixels by which blurred() grows the area on each side; for sigma 2 that is 1 + 1 + 2 = 4.
int Mask::blurReach(float sigma) {
    const auto radii = boxRadii(sigma);
    return radii[0] + radii[1] + radii[2];
}

Mask Mask::blurred(float sigma) const {
    if (empty()) return *this;
    const auto radii = boxRadii(sigma);
    const int reach = radii[0] + radii[1] + radii[2];
    if (reach == 0) return *this;
    // Every pass runs over the final, grown area: the zeros around the shape make that the same
    // as growing pass by pass. Rows are blurred as the columns of the transposed block.
    Mask out({area_.x - reach, area_.y - reach, area_.w + 2 * reach, area_.h + 2 * reach});
    const int w = out.area_.w, h = out.area_.h;
    // Places the source `reach` pixels in from every edge of the grown area.
    for (int y = area_.y; y < area_.y + area_.h; ++y) std::copy(row(y), row(y) + area_.w, out.row(y) + reach);
    std::vector<float> scratch(out.values_.size()), sums;
    auto blurColumns = [&](std::vector<float>& block, int cols, int rows) {
        for (int r : radii) {
            // A box of radius 0 changes nothing. After each pass the swap puts the result back in
            // `block`; scratch fits both orientations because w x h and h x w hold the same count.
            if (r == 0) continue;
            boxColumns(block.data(), scratch.data(), cols, rows, r, 1.0f / static_cast<float>(2 * r + 1), sums);
            block.swap(scratch);
        }
    };
    blurColumns(out.values_, w, h);
    std::vector<float> turned(out.values_.size());
    transpose(out.values_.data(), turned.data(), w, h);
    blurColumns(turned, h, w);
    transpose(turned.data(), out.values_.data(), h, w);
    return out;
}

Mask Mask::shifted(Vec2 by) const {
    if (!std::isfinite(by.x) || !std::isfinite(by.y))
        throw std::invalid_argument("Mask::shifted: the offset must be finite");
    if (empty()) return *this;
    constexpr int kFar = 1 << 24;
    const int ix = toIntClamped(std::floor(by.x), -kFar, kFar), iy = toIntClamped(std::floor(by.y), -kFar, kFar);
    // Taking the floor keeps the remainder positive for negative offsets too: -0.25 becomes -1
    // plus 0.75, so a pixel leaves 0.25 of its value one column to the left and 0.75 in place.
    const float fx = by.x - static_cast<float>(ix), fy = by.y - static_cast<float>(iy);
    // A whole-pixel shift adds no column or row, and the writes to the extra neighbours are then
    // skipped because they would fall outside the area.
    const int growX = fx > 0.0f ? 1 : 0, growY = fy > 0.0f ? 1 : 0;
    Mask out({area_.x + ix, area_.y + iy, area_.w + growX, area_.h + growY});
    // Each source pixel spreads over up to four destination pixels: nothing is lost.
    for (int y = 0; y < area_.h; ++y) {
        const float* src = row(area_.y + y);
        for (int x = 0; x < area_.w; ++x) {
            const float v = src[x];
            if (v == 0.0f) continue;
            float* top = out.row(out.area_.y + y) + x;
            top[0] += v * (1.0f - fx) * (1.0f - fy);
            if (growX) top[1] += v * fx * (1.0f - fy);
            if (growY) {
                float* below = out.row(out.area_.y + y + 1) + x;
                below[0] += v * (1.0f - fx) * fy;
                if (growX) below[1] += v * fx * fy;
            }
        }
    }
    return out;
}

Mask Mask::intersected(const Mask& other) const {
    Mask out(intersect(area_, other.area_));
    for (int y = out.area_.y; y < out.area_.y + out.area_.h; ++y) {
        const float* a = row(y) + (out.area_.x - area_.x);
        const float* b = other.row(y) + (out.area_.x - other.area_.x);
        float* dst = out.row(y);
        // Multiplying keeps soft edges soft: 0.5 and 0.5 give 0.25. Pixels outside the overlap
        // would be zero, so they are not stored.
        for (int x = 0; x < out.area_.w; ++x) dst[x] = a[x] * b[x];
    }
    return out;
}

Mask Mask::subtracted(const Mask& other) const {
    Mask out = *this;
    const engine::RectInt both = intersect(area_, other.area_);
    for (int y = both.y; y < both.y + both.h; ++y) {
        float* dst = out.row(y) + (both.x - area_.x);
        const float* b = other.row(y) + (both.x - other.area_.x);
        // Only the overlap changes; elsewhere the other mask is zero and the factor would be 1.
        for (int x = 0; x < both.w; ++x) dst[x] *= 1.0f - b[x];
    }
    return out;
}

Mask Mask::united(const Mask& other) const {
    Mask out(unite(area_, other.area_));
    for (int y = out.area_.y; y < out.area_.y + out.area_.h; ++y) {
        float* dst = out.row(y);
        for (int x = 0; x < out.area_.w; ++x) {
            const int cx = out.area_.x + x;
            // Takes the larger value, so overlapping edges do not add up: 0.6 and 0.6 stay 0.6. It
            // reads through at() because the joint area can hold pixels that lie in only one mask,
            // or in neither.
            dst[x] = std::max(at(cx, y), other.at(cx, y));
        }
    }
    return out;
}

Mask Mask::scaled(float factor) const {
    Mask out = *this;
    for (float& v : out.values_) v = std::clamp(v * factor, 0.0f, 1.0f);
    return out;
}

// The result covers exactly `within`: pixels there but outside this mask become 1, and coverage
// beyond `within` is dropped.
Mask Mask::inverted(const engine::RectInt& within) const {
    Mask out(within);
    for (int y = out.area_.y; y < out.area_.y + out.area_.h; ++y) {
        float* dst = out.row(y);
        for (int x = 0; x < out.area_.w; ++x) dst[x] = 1.0f - at(out.area_.x + x, y);
    }
    return out;
}

Mask Mask::clipped(const engine::RectInt& rect) const {
    Mask out(intersect(area_, rect));
    for (int y = out.area_.y; y < out.area_.y + out.area_.h; ++y) {
        const float* src = row(y) + (out.area_.x - area_.x);
        std::copy(src, src + out.area_.w, out.row(y));
    }
    return out;
}

}  // namespace content::kit::paint
