/*
 * Turns path contours into lists of straight edges for distance queries, and solves the distance
 * to an ellipse numerically. Filling closes contours into a signed region, while tracing keeps
 * them as lines to be widened later. Both store each edge with its inverse squared length and box,
 * so that a query needs no division per edge. Filling also looks for overlaps that would leave
 * edges buried inside the region. The finished lists are handed out as shared const data, so a
 * mapped path is a new list.
 */
#include "content/kit/paint/ShapeKinds.h"

namespace content::kit::paint::kinds {

// Symmetry folds `p` into the quadrant where both offsets are positive. The centre of an ellipse
// with radii 4 and 2 settles on (tx, ty) = (0, 1), the end of the short axis, giving -2.
float Ellipse::distance(Vec2 p) const {
    // Closest point by a few fixed-point steps on the ellipse's parameter (converges in three).
    const float a = radii.x, b = radii.y;
    const Vec2 rel = p - center;
    const float px = std::fabs(rel.x), py = std::fabs(rel.y);
    float tx = 0.70710678f, ty = 0.70710678f;
    for (int i = 0; i < 3; ++i) {
        // (ex, ey) is the centre of curvature at the current guess. Each step treats the ellipse
        // as a circle around it, aims from there towards the point, and renormalises (tx, ty).
        const float ex = (a * a - b * b) * tx * tx * tx / a;
        const float ey = (b * b - a * a) * ty * ty * ty / b;
        const float rx = a * tx - ex, ry = b * ty - ey;
        const float qx = px - ex, qy = py - ey;
        const float q = std::sqrt(qx * qx + qy * qy);
        // A point exactly on the centre of curvature gives no direction to aim in, so the guess is
        // kept rather than divided by zero.
        if (q > 0.0f) {
            const float r = std::sqrt(rx * rx + ry * ry);
            tx = std::clamp((qx * r / q + ex) / a, 0.0f, 1.0f);
            ty = std::clamp((qy * r / q + ey) / b, 0.0f, 1.0f);
        }
        const float t = std::sqrt(tx * tx + ty * ty);
        if (t <= 0.0f) {
            tx = ty = 0.70710678f;
        } else {
            tx /= t;
            ty /= t;
        }
    }
    const float d = Vec2{px - a * tx, py - b * ty}.length();
    const float u = px / a, v = py / b;
    return u * u + v * v < 1.0f ? -d : d;
}

namespace {

// Equal ends give an inverse length of 0, which pins Edge::distance2 to the start point. From (0,
// 0) to (3, 4) it is 1/25 = 0.04.
Edge makeEdge(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len2 = dot(d, d);
    return {a, d, len2 > 0.0f ? 1.0f / len2 : 0.0f, Box{a.x, a.y, a.x, a.y}.including(b)};
}

Box boundsOf(const std::vector<Edge>& edges, std::size_t first = 0) {
    if (edges.size() <= first) return Box::none();
    Box box = edges[first].box;
    for (std::size_t i = first; i < edges.size(); ++i) box = box.united(edges[i].box);
    return box;
}

/// A contour with a point that is not finite has no sensible outline; it is left out.
bool finite(const Path::Contour& c) {
    return std::all_of(c.points.begin(), c.points.end(), [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Each piece must have the other's ends on opposite sides of it; touching counts. The box test
// also matters for pieces on one line, whose cross products are all zero even when they lie far
// apart.
bool segmentsMeet(const Edge& e, const Edge& f) {
    if (!e.box.overlaps(f.box)) return false;
    const Vec2 eb = e.a + e.d, fb = f.a + f.d;
    const float o1 = cross(e.d, f.a - e.a), o2 = cross(e.d, fb - e.a);
    const float o3 = cross(f.d, e.a - f.a), o4 = cross(f.d, eb - f.a);
    return o1 * o2 <= 0.0f && o3 * o4 <= 0.0f;
}

/// True when a contour crosses itself (neighbouring pieces share a corner and do not count).
bool crossesItself(const std::vector<Edge>& edges, std::size_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) continue;  // the closing piece meets the first
            if (segmentsMeet(edges[first + i], edges[first + j])) return true;
        }
    return false;
}

}  // namespace

std::shared_ptr<const PathEdges> PathEdges::fill(const Path& path, FillRule rule) {
    auto out = std::make_shared<PathEdges>();
    out->filled = true;
    out->rule = rule;
    std::vector<Box> contourBoxes;
    bool crossing = false;
    for (const Path::Contour& c : path.contours()) {
        if (c.points.size() < 3 || !finite(c)) continue;  // encloses nothing
        const std::size_t first = out->edges.size();
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const Vec2 a = c.points[i], b = c.points[(i + 1) % c.points.size()];
            // Repeated points are dropped. A zero-length edge would put two neighbours two places
            // apart, and crossesItself would take their shared corner for a crossing.
            if (a != b) out->edges.push_back(makeEdge(a, b));
        }
        const std::size_t count = out->edges.size() - first;
        if (count == 0) continue;
        const Box box = boundsOf(out->edges, first);
        // Overlapping boxes are enough to count as crossing, so a hole inside its outer contour
        // counts too.
        for (const Box& other : contourBoxes) crossing = crossing || other.overlaps(box);
        contourBoxes.push_back(box);
        if (rule == FillRule::NonZero && !crossing) crossing = crossesItself(out->edges, first, count);
    }
    out->needsSampling = rule == FillRule::NonZero && crossing;
    out->bounds = boundsOf(out->edges);
    return out;
}

std::shared_ptr<const PathEdges> PathEdges::trace(const Path& path) {
    auto out = std::make_shared<PathEdges>();
    out->filled = false;
    for (const Path::Contour& c : path.contours()) {
        if (!finite(c)) continue;
        const std::size_t n = c.points.size(), first = out->edges.size();
        // A closed contour of two points gets one piece, since the way back would cover the same
        // line.
        const std::size_t pieces = c.closed && n > 2 ? n : n - 1;
        for (std::size_t i = 0; i < pieces; ++i) {
            const Vec2 a = c.points[i], b = c.points[(i + 1) % n];
            if (a != b) out->edges.push_back(makeEdge(a, b));
        }
        if (out->edges.size() == first) out->edges.push_back(makeEdge(c.points[0], c.points[0]));  // a dot
    }
    out->bounds = boundsOf(out->edges);
    return out;
}

// Starting from a copy carries over the fill rule and the sampling flag. Both ends are mapped, not
// `d`, because a translation must not move a difference.
std::shared_ptr<const PathEdges> PathEdges::transformed(const Similarity& map) const {
    auto out = std::make_shared<PathEdges>(*this);
    for (Edge& e : out->edges) {
        const Vec2 a = map.apply(e.a);
        e = makeEdge(a, map.apply(e.a + e.d));
    }
    out->bounds = boundsOf(out->edges);
    return out;
}

}  // namespace content::kit::paint::kinds
