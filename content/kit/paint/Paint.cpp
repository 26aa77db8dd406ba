/*
 * Paints a solid colour or a gradient onto an image through a coverage mask. fill finds out which
 * kind of paint it holds and gives fillWith a function from pixel centre to colour, which fillWith
 * calls for each pixel that shows. Gradients are first baked into a GradientTable, so a pixel
 * costs one lookup instead of a search through the stops. sampleStops shares the table's sorting
 * and interpolation but skips the table, so it returns the unquantised colour.
 */
#include "content/kit/paint/Paint.h"

#include <array>
#include <stdexcept>

#include "content/kit/paint/Blend.h"

namespace content::kit::paint {
namespace {

/// A gradient's colours at evenly spaced offsets, read by nearest entry.
class GradientTable {
public:
    explicit GradientTable(const GradientStops& stops) {
        const GradientStops sorted = sortedStops(stops);
        // Entry i holds offset i / 1023, so the first and last entries are exactly the colours at
        // 0 and 1.
        for (int i = 0; i < kSize; ++i)
            colors_[static_cast<std::size_t>(i)] = sampleSorted(sorted, static_cast<float>(i) / (kSize - 1));
    }
    const Color& at(float t) const {
        // Adding 0.5 before the cut to int picks the nearest entry: t = 0.5 gives 511.5 + 0.5,
        // entry 512.
        return colors_[static_cast<std::size_t>(toIntClamped(unitClamp(t) * (kSize - 1) + 0.5f, 0, kSize - 1))];
    }

    static GradientStops sortedStops(const GradientStops& stops) {
        if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
        GradientStops sorted = stops;
        for (GradientStop& s : sorted) s.offset = unitClamp(s.offset);  // and NaN to 0, which sorting needs
        // Stability matters for stops that share an offset: they stay in the order given, which
        // makes a hard edge from the first to the second.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
        return sorted;
    }

    static Color sampleSorted(const GradientStops& stops, float t) {
        // Written as a negation so that a NaN t also ends here.
        if (!(t > stops.front().offset)) return stops.front().color;
        if (t >= stops.back().offset) return stops.back().color;
        // t now lies strictly between the first and last offsets, so the search ends at the last
        // stop at the latest. Stops at 0.2 and 0.6 with t = 0.3 give k = 0.25.
        std::size_t i = 1;
        while (stops[i].offset < t) ++i;
        const GradientStop& a = stops[i - 1];
        const GradientStop& b = stops[i];
        const float span = b.offset - a.offset;
        const float k = span > 0.0f ? (t - a.offset) / span : 1.0f;
        return mixPremultiplied(a.color, b.color, k);
    }

private:
    static Color mixPremultiplied(const Color& a, const Color& b, float k) {
        const float alpha = a.a + (b.a - a.a) * k;
        // Avoids dividing by a zero alpha below.
        if (alpha <= 0.0f) return Color::lerpUnclamped(a, b, k).withAlpha(0.0f);
        // Mixes colour times alpha, then divides the mixed alpha out again. Halfway from opaque
        // red to transparent black, alpha is 0.5 and red is 0.5 / 0.5 = 1, so the red stays pure.
        auto channel = [&](float ca, float cb) { return (ca * a.a + (cb * b.a - ca * a.a) * k) / alpha; };
        return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha};
    }

    static constexpr int kSize = 1024;
    std::array<Color, kSize> colors_;
};

template <class ColorAt>
void fillWith(engine::Image& target, const Mask& mask, float opacity, ColorAt colorAt) {
    // A mask may reach past the image, for example when made with a margin, so only the overlap is
    // walked.
    const engine::RectInt area = intersect(mask.area(), {0, 0, target.width(), target.height()});
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Mask rows start at the mask's own left edge: with that at -16 and area.x at 0, reading
        // starts 16 values in.
        const float* coverage = mask.row(y) + (area.x - mask.area().x);
        engine::Rgba8* out = &target.at(area.x, y);
        for (int x = 0; x < area.w; ++x) {
            const float c = coverage[x] * opacity;
            // The negated test skips NaN coverage as well.
            if (!(c >= kInvisibleCoverage)) continue;
            blendOver(out[x], colorAt(Vec2{static_cast<float>(area.x + x) + 0.5f, static_cast<float>(y) + 0.5f}), c);
        }
    }
}

}  // namespace

// Three colours land at 0, 0.5 and 1; a single colour sits at 0.
GradientStops evenStops(std::initializer_list<Color> colors) {
    GradientStops stops;
    const std::size_t n = colors.size();
    std::size_t i = 0;
    for (const Color& c : colors)
        stops.push_back({n > 1 ? static_cast<float>(i++) / static_cast<float>(n - 1) : 0.0f, c});
    return stops;
}

LinearGradient linear(Vec2 from, Vec2 to, GradientStops stops) { return {from, to, std::move(stops)}; }

LinearGradient vertical(const Box& box, Color top, Color bottom) {
    return {{box.center().x, box.y0}, {box.center().x, box.y1}, evenStops({top, bottom})};
}

RadialGradient radial(Vec2 center, float radius, GradientStops stops) {
    return {center, {radius, radius}, std::move(stops)};
}

Color sampleStops(const GradientStops& stops, float t) {
    return GradientTable::sampleSorted(GradientTable::sortedStops(stops), t);
}

void fill(engine::Image& target, const Mask& mask, const Paint& paint, float opacity) {
    if (mask.empty() || opacity <= 0.0f) return;
    if (const Color* solid = std::get_if<Color>(&paint)) {
        fillWith(target, mask, opacity, [solid](Vec2) { return *solid; });
    } else if (const auto* lin = std::get_if<LinearGradient>(&paint)) {
        const GradientTable table(lin->stops);
        const Vec2 axis = lin->to - lin->from;
        // Dividing the axis by its squared length lets one dot product give the offset: for an
        // axis of (100, 0), a point 25 pixels along gives 25 * 100 / 10000 = 0.25.
        const float len2 = dot(axis, axis);
        // A gradient of no length shows its last colour rather than dividing by zero.
        const Vec2 scaled = len2 > 0.0f ? axis / len2 : Vec2{};
        const float constant = len2 > 0.0f ? 0.0f : 1.0f;
        fillWith(target, mask, opacity,
                 [&](Vec2 p) { return table.at(dot(p - lin->from, scaled) + constant); });
    } else {
        const auto& rad = std::get<RadialGradient>(paint);
        const GradientTable table(rad.stops);
        // Scaling by the inverse radii turns the ellipse into a unit circle, so the distance from
        // the centre is the offset. A radius of zero or less on either axis shows the last colour
        // everywhere.
        const Vec2 inv{rad.radii.x > 0.0f ? 1.0f / rad.radii.x : 0.0f, rad.radii.y > 0.0f ? 1.0f / rad.radii.y : 0.0f};
        const bool degenerate = inv.x == 0.0f || inv.y == 0.0f;
        fillWith(target, mask, opacity, [&](Vec2 p) {
            if (degenerate) return table.at(1.0f);
            return table.at(Vec2::scale(p - rad.center, inv).length());
        });
    }
}

}  // namespace content::kit::paint
