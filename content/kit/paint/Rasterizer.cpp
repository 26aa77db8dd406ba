#include "content/kit/paint/Rasterizer.h"

#include <algorithm>
#include <utility>

namespace content::kit::paint {
namespace {

/// NaN distances (from NaN shape parameters) cover nothing.
float coverageOf(float distance) {
    const float c = 0.5f - distance;
    return c > 0.0f ? (c < 1.0f ? c : 1.0f) : 0.0f;
}

float applyOps(float d, const std::vector<Shape::Op>& ops) {
    for (const Shape::Op& op : ops) d = op.apply(d);
    return d;
}

/// Distances change by at most a pixel per pixel, so a pixel at distance d (beyond `band`) has
/// neighbours on the same side of the edge for the next pixels: those are filled without asking.
int pixelsOnSameSide(float d, float band) {
    const float room = (std::fabs(d) - band) * 0.97f;  // the margin absorbs rounding in the fields
    return room >= 1.0f ? static_cast<int>(room) : 0;
}

void fillRun(float* out, int from, int count, int end, float value) {
    std::fill(out + from, out + std::min(from + count, end), value);
}

/// Beyond this distance (in the kind's units) from the edge, only the side of the edge matters
/// to the coverage, whatever the shape's ops do.
float sideOnlyReach(const Shape& shape, float pixel) {
    float reach = pixel;
    for (const Shape::Op& op : shape.ops()) reach += std::fabs(op.shift) + op.half;
    return reach;
}

/// The exact distance where it matters; far away a cheap bound (same side, never larger) serves
/// for the coverage and for skipping.
template <class Kind>
float distanceFor(const Kind& kind, Vec2 p, float reach) {
    if constexpr (requires { kind.bound(p); }) {
        const float b = kind.bound(p);
        if (std::fabs(b) >= reach) return b;
    }
    return kind.distance(p);
}

template <class Kind>
void fillRows(const Kind& kind, const Shape& shape, Mask& mask) {
    const Similarity& map = shape.transform();
    const float scale = map.scale();
    const float reach = sideOnlyReach(shape, 1.5f / scale);
    const engine::RectInt& a = mask.area();
    for (int y = a.y; y < a.y + a.h; ++y) {
        float* out = mask.row(y);
        for (int x = 0; x < a.w; ++x) {
            const Vec2 p = map.applyInverse({static_cast<float>(a.x + x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float d = applyOps(distanceFor(kind, p, reach), shape.ops()) * scale;
            out[x] = coverageOf(d);
            const int same = pixelsOnSameSide(d, 0.5f);
            fillRun(out, x + 1, same, a.w, out[x]);
            x += same;
        }
    }
}

/// Pixels this close to a piece of a path that needs sampling may be cut by it.
constexpr float kSampledBand = 0.75f;

/// Fraction of 16 well-spread points of the pixel that fall inside (n-rooks pattern).
float sampledCoverage(const kinds::PathEdges& path, const std::vector<Shape::Op>& ops, Vec2 center) {
    int inside = 0;
    for (int i = 0; i < 16; ++i) {
        const Vec2 offset{(static_cast<float>(i) + 0.5f) / 16.0f - 0.5f,
                          (static_cast<float>((i * 7) % 16) + 0.5f) / 16.0f - 0.5f};
        if (applyOps(path.distance(center + offset), ops) < 0.0f) ++inside;
    }
    return static_cast<float>(inside) / 16.0f;
}

/// Paths sweep each row: the winding number is carried along the row from sorted crossings, and
/// distances are only measured to pieces near enough to matter; beyond `reach` only the side counts.
void fillRows(const kinds::PathShape& kind, const Shape& shape, Mask& mask) {
    const kinds::PathEdges& path = *kind.path;
    const std::vector<Shape::Op>& ops = shape.ops();
    const float reach = sideOnlyReach(shape, 1.0f);
    const float reach2 = reach * reach;

    std::vector<const kinds::Edge*> near;
    std::vector<std::pair<float, int>> crossings;
    const engine::RectInt& a = mask.area();
    for (int y = a.y; y < a.y + a.h; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        near.clear();
        crossings.clear();
        for (const kinds::Edge& e : path.edges) {
            if (e.box.y0 - reach > py || e.box.y1 + reach < py) continue;
            near.push_back(&e);
            const float by = e.a.y + e.d.y;
            const int dir = (e.a.y <= py && by > py) ? 1 : ((by <= py && e.a.y > py) ? -1 : 0);
            if (path.filled && dir != 0) crossings.emplace_back(e.a.x + (py - e.a.y) * e.d.x / e.d.y, dir);
        }
        std::sort(crossings.begin(), crossings.end());
        std::size_t next = 0;
        int winding = 0;
        float* out = mask.row(y);
        for (int x = 0; x < a.w; ++x) {
            const Vec2 p{static_cast<float>(a.x + x) + 0.5f, py};
            while (next < crossings.size() && crossings[next].first < p.x) winding += crossings[next++].second;
            float best2 = reach2;
            for (const kinds::Edge* e : near)
                if (e->box.x0 - reach <= p.x && e->box.x1 + reach >= p.x) best2 = std::min(best2, e->distance2(p));
            float d = std::sqrt(best2);
            if (path.filled && path.inside(winding)) d = -d;
            d = applyOps(d, ops);
            const bool sampled = path.needsSampling && std::fabs(d) < kSampledBand;
            out[x] = sampled ? sampledCoverage(path, ops, p) : coverageOf(d);
            const int same = sampled ? 0 : pixelsOnSameSide(d, kSampledBand);
            fillRun(out, x + 1, same, a.w, out[x]);
            x += same;
        }
    }
}

}  // namespace

Mask rasterize(const Shape& shape, const engine::RectInt& clip) {
    const Box bounds = shape.bounds();
    if (bounds.isNone()) return {};
    Mask mask(intersect(bounds.inflated(1.0f).pixels(), clip));
    if (mask.empty()) return mask;
    std::visit([&](const auto& kind) { fillRows(kind, shape, mask); }, shape.kind());
    return mask;
}

}  // namespace content::kit::paint
