#pragma once
// The signed distance functions behind Shape. Distances are in the shape's own units, negative
// inside. They are plain inline structs so the rasteriser's loops call them without dispatch.
#include <limits>
#include <memory>
#include <vector>

#include "content/kit/paint/Geometry.h"
#include "content/kit/paint/Path.h"

namespace content::kit::paint {

enum class FillRule { NonZero, EvenOdd };
enum class Cap { Round, Butt };

/// Corner radii of a rounded rectangle, clockwise from the top-left.
struct CornerRadii {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static CornerRadii all(float r) { return {r, r, r, r}; }
};

namespace kinds {

struct Circle {
    Vec2 center;
    float radius;
    float distance(Vec2 p) const { return (p - center).length() - radius; }
    Box bounds() const { return Box::around(center, {radius, radius}); }
};

struct Ellipse {
    Vec2 center;
    Vec2 radii;
    float distance(Vec2 p) const;
    /// A cheap signed lower bound of the distance: p lies on the ellipse scaled by k, which is at
    /// least |k - 1| times the smaller radius away from this one. Far pixels need no more.
    float bound(Vec2 p) const {
        const Vec2 rel = p - center;
        const float k = Vec2{rel.x / radii.x, rel.y / radii.y}.length();
        return (k - 1.0f) * std::min(radii.x, radii.y);
    }
    Box bounds() const { return Box::around(center, radii); }
};

struct RoundBox {
    Vec2 center;
    Vec2 half;
    CornerRadii radii;
    float distance(Vec2 p) const {
        const Vec2 q0 = p - center;
        const float r = q0.x > 0.0f ? (q0.y > 0.0f ? radii.bottomRight : radii.topRight)
                                    : (q0.y > 0.0f ? radii.bottomLeft : radii.topLeft);
        const Vec2 q{std::fabs(q0.x) - half.x + r, std::fabs(q0.y) - half.y + r};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return std::min(std::max(q.x, q.y), 0.0f) + outside.length() - r;
    }
    Box bounds() const { return Box::around(center, half); }
};

struct Capsule {
    Vec2 a, b;
    float radius;
    float distance(Vec2 p) const {
        const Vec2 ab = b - a, ap = p - a;
        const float len2 = dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return (ap - ab * t).length() - radius;
    }
    Box bounds() const { return Box{a.x, a.y, a.x, a.y}.including(b).inflated(radius); }
};

/// A band of `halfWidth` either side of a circle of `radius`, over an angular span centred on
/// `middle` (a unit direction) reaching `aperture` (cos, sin of half the span) either side.
struct Arc {
    Vec2 center;
    float radius;
    float halfWidth;
    Vec2 middle;
    Vec2 aperture;
    Cap cap;
    float distance(Vec2 p) const {
        const Vec2 rel = p - center;
        const Vec2 q{dot(rel, middle), std::fabs(cross(middle, rel))};
        const bool beyond = aperture.x * q.y - aperture.y * q.x > 0.0f;
        const float band = std::fabs(q.length() - radius) - halfWidth;
        if (cap == Cap::Round) return beyond ? (q - aperture * radius).length() - halfWidth : band;
        const float toEdgeRay = dot(q, aperture) > 0.0f ? std::fabs(cross(aperture, q)) : q.length();
        return std::max(band, beyond ? toEdgeRay : -toEdgeRay);
    }
    Box bounds() const { return Box::around(center, {radius + halfWidth, radius + halfWidth}); }
};

/// One straight piece of a flattened path with what the distance and winding tests reuse.
struct Edge {
    Vec2 a, d;  // start and (end - start)
    float invLength2;
    Box box;
    float distance2(Vec2 p) const {
        const Vec2 ap = p - a;
        const float t = std::clamp(dot(ap, d) * invLength2, 0.0f, 1.0f);
        const Vec2 v = ap - d * t;
        return dot(v, v);
    }
    /// +1 / -1 when the edge crosses the horizontal line through p to the right of p.
    int windingTo(Vec2 p) const {
        const Vec2 b = a + d;
        if (a.y <= p.y) return (b.y > p.y && cross(d, p - a) > 0.0f) ? 1 : 0;
        return (b.y <= p.y && cross(d, p - a) < 0.0f) ? -1 : 0;
    }
};

/// A flattened path, either filled by a rule (signed distance) or traced (unsigned distance to
/// its pieces, which the shape then widens into a stroke).
struct PathEdges {
    std::vector<Edge> edges;
    Box bounds;
    bool filled = true;
    FillRule rule = FillRule::NonZero;
    /// Under the non-zero rule, pieces may lie inside the fill (self-crossings, overlapping
    /// contours); distances alone would show them as seams, so edge pixels are sampled instead.
    bool needsSampling = false;

    static std::shared_ptr<const PathEdges> fill(const Path& path, FillRule rule);
    static std::shared_ptr<const PathEdges> trace(const Path& path);
    std::shared_ptr<const PathEdges> transformed(const Similarity& map) const;

    bool inside(int winding) const { return rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0; }
    float distance(Vec2 p) const {
        float best = std::numeric_limits<float>::infinity();
        int winding = 0;
        for (const Edge& e : edges) {
            best = std::min(best, e.distance2(p));
            if (filled) winding += e.windingTo(p);
        }
        const float d = std::sqrt(best);
        return filled && inside(winding) ? -d : d;
    }
};

struct PathShape {
    std::shared_ptr<const PathEdges> path;
    float distance(Vec2 p) const { return path->distance(p); }
    Box bounds() const { return path->bounds; }
};

}  // namespace kinds
}  // namespace content::kit::paint
