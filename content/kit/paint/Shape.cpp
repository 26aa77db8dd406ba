/*
 * Builds shapes from a basic kind, a list of distance operations and a similarity transform.
 * Factories reduce most requests to a few kinds: a ring is an outlined circle, and stars and
 * regular polygons are rounded polygons made from paths. Shapes are values, so each modifier
 * returns a changed copy. Operations are stored in the kind's own units and applied before the
 * distance is scaled back to pixels. Paths differ: a transform goes into their points and
 * operations, because the path rasteriser does not read the shape's transform.
 */
#include "content/kit/paint/Shape.h"

#include <stdexcept>
#include <string>

namespace content::kit::paint {
namespace {

// Ellipse radii of zero or less are raised to this, so the kind always gets positive ones.
constexpr float kMinRadius = 1e-4f;

/// tan of half the turn at `corner` (positive where the polygon bulges out), for orientation `sign`.
float halfTurnTangent(Vec2 in, Vec2 out, float sign) {
    // Uses tan(t/2) = sin t / (1 + cos t) for unit directions: a right-angled turn gives 1 / (1 +
    // 0) = 1. A full reversal would divide by zero, so it returns a huge value, which forces the
    // corner radius to almost nothing.
    const float c = dot(in, out);
    return c <= -1.0f + 1e-6f ? 1e6f : sign * cross(in, out) / (1.0f + c);
}

// Repeated points give an edge of zero length, whose direction becomes the zero vector instead of
// NaN.
Vec2 unit(Vec2 v) {
    const float len = v.length();
    return len > 0.0f ? v / len : Vec2{};
}

/// The polygon moved inwards by `radius` along each edge normal (corners mitred), with the radius
/// first limited so that no edge shrinks below nothing.
std::vector<Vec2> insetPolygon(std::span<const Vec2> points, float& radius) {
    const std::size_t n = points.size();
    // Twice the signed area; its sign gives the winding direction, so the normals below point
    // inwards for either order of points.
    float area2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) area2 += cross(points[i], points[(i + 1) % n]);
    const float sign = area2 > 0.0f ? 1.0f : -1.0f;
    std::vector<Vec2> dir(n);
    for (std::size_t i = 0; i < n; ++i) dir[i] = unit(points[(i + 1) % n] - points[i]);
    std::vector<float> tangent(n);  // at vertex i, between edge i-1 and edge i
    for (std::size_t i = 0; i < n; ++i) tangent[i] = halfTurnTangent(dir[(i + n - 1) % n], dir[i], sign);
    for (std::size_t i = 0; i < n; ++i) {
        // An inset of r shortens an edge by r times the tangents at both ends. In a square of side
        // 10 they add up to 2, so the radius is capped at 5. Corners that bend inwards count as
        // negative and lengthen the edge.
        const float shrink = tangent[i] + tangent[(i + 1) % n];
        if (shrink > 0.0f) radius = std::min(radius, (points[(i + 1) % n] - points[i]).length() / shrink);
    }
    std::vector<Vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 d0 = dir[(i + n - 1) % n], d1 = dir[i];
        const Vec2 n0{-d0.y * sign, d0.x * sign}, n1{-d1.y * sign, d1.x * sign};  // inward normals
        // Moves the corner to where the two shifted edges meet: normals (1, 0) and (0, 1) give (r,
        // r). The lower limit avoids dividing by zero when an edge doubles back.
        out[i] = points[i] + (n0 + n1) * (radius / std::max(1.0f + dot(n0, n1), 1e-6f));
    }
    return out;
}

// Point 0 lies straight above the centre because y points down, and further points follow
// clockwise.
std::vector<Vec2> ringOfPoints(Vec2 center, int count, float rotationDegrees, auto radiusOf) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float deg = -90.0f + rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(center + direction(deg) * radiusOf(i));
    }
    return points;
}

}  // namespace

Shape Shape::circle(Vec2 center, float radius) { return Shape{kinds::Circle{center, radius}}; }

// Equal radii become a circle and so skip the minimum radius.
Shape Shape::ellipse(Vec2 center, Vec2 radii) {
    if (radii.x == radii.y) return circle(center, radii.x);
    return Shape{kinds::Ellipse{center, {std::max(radii.x, kMinRadius), std::max(radii.y, kMinRadius)}}};
}

// Radii 84 and 94 give a circle of 89 outlined 10 wide; swapping them makes no difference.
Shape Shape::ring(Vec2 center, float innerRadius, float outerRadius) {
    return circle(center, (innerRadius + outerRadius) * 0.5f).outline(std::fabs(outerRadius - innerRadius));
}

Shape Shape::arc(Vec2 center, float radius, float width, float startDegrees, float endDegrees, Cap cap) {
    float span = endDegrees - startDegrees;
    // Spans below a full turn are wrapped into 0 to 360: from 350 to 10 is -340, which becomes 20.
    // Larger spans are kept and later capped to a full circle, while equal angles give an empty
    // shape.
    if (span < 360.0f) {
        span = std::fmod(span, 360.0f);
        if (span < 0.0f) span += 360.0f;
    }
    if (span <= 0.0f) return path(Path{});
    const float half = std::min(span, 360.0f) * 0.5f;
    // The arc is stored as its middle direction and half opening: -90 to 180 becomes 45 and 135.
    return Shape{kinds::Arc{center, radius, width * 0.5f, direction(startDegrees + half), direction(half), cap}};
}

Shape Shape::rect(const Box& box) { return roundedRect(box, 0.0f); }

Shape Shape::roundedRect(const Box& box, float radius) { return roundedRect(box, CornerRadii::all(radius)); }

Shape Shape::roundedRect(const Box& box, CornerRadii radii) {
    // Absolute sizes let a box with swapped corners work. Each radius is held to half the shorter
    // side, so 30 on a 100 x 40 box becomes 20.
    const Vec2 half{std::fabs(box.width()) * 0.5f, std::fabs(box.height()) * 0.5f};
    const float limit = std::min(half.x, half.y);
    auto fit = [limit](float r) { return std::clamp(r, 0.0f, limit); };
    radii = {fit(radii.topLeft), fit(radii.topRight), fit(radii.bottomRight), fit(radii.bottomLeft)};
    return Shape{kinds::RoundBox{box.center(), half, radii}};
}

Shape Shape::capsule(Vec2 a, Vec2 b, float radius) { return Shape{kinds::Capsule{a, b, radius}}; }

Shape Shape::line(Vec2 a, Vec2 b, float width) { return capsule(a, b, width * 0.5f); }

Shape Shape::triangle(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 points[] = {a, b, c};
    return polygon(points);
}

Shape Shape::polygon(std::span<const Vec2> points, FillRule rule) { return path(Path::polygon(points), rule); }

// The inset polygon is grown again by the same radius, which returns straight edges to their place
// and rounds the outward corners. insetPolygon lowers `radius` through its reference, so it must
// run before expanded reads it.
Shape Shape::roundedPolygon(std::span<const Vec2> points, float radius) {
    if (points.size() < 3 || radius <= 0.0f) return polygon(points);
    const std::vector<Vec2> inset = insetPolygon(points, radius);
    return polygon(inset).expanded(radius);
}

Shape Shape::regularPolygon(Vec2 center, float radius, int sides, float rotationDegrees, float cornerRadius) {
    if (sides < 3) throw std::invalid_argument("regular polygon needs 3 or more sides, got " + std::to_string(sides));
    const auto points = ringOfPoints(center, sides, rotationDegrees, [radius](int) { return radius; });
    return roundedPolygon(points, cornerRadius);
}

Shape Shape::star(Vec2 center, float outerRadius, float innerRadius, int points, float rotationDegrees,
                  float cornerRadius) {
    if (points < 2) throw std::invalid_argument("star needs 2 or more points, got " + std::to_string(points));
    // Even corners take the outer radius and odd ones the inner, hence twice as many corners as
    // points.
    const auto corners = ringOfPoints(center, points * 2, rotationDegrees,
                                      [&](int i) { return i % 2 == 0 ? outerRadius : innerRadius; });
    return roundedPolygon(corners, cornerRadius);
}

Shape Shape::path(const Path& p, FillRule rule) { return Shape{kinds::PathShape{kinds::PathEdges::fill(p, rule)}}; }

Shape Shape::pathStroke(const Path& p, float width) {
    return Shape{kinds::PathShape{kinds::PathEdges::trace(p)}}.expanded(width * 0.5f);
}

Shape Shape::polyline(std::span<const Vec2> points, float width) {
    Path p;
    for (const Vec2& point : points) p.lineTo(point);
    return pathStroke(p, width);
}

Shape Shape::withOp(Op op) const {
    Shape out = *this;
    // Converts pixels to the kind's units: growing by 6 on a shape scaled by 2 stores 3, and
    // distance() multiplies it back. Operations are appended, so they apply in the order of the
    // calls.
    const float k = 1.0f / transform_.scale();
    op.shift *= k;
    op.half *= k;
    out.ops_.push_back(op);
    return out;
}

Shape Shape::expanded(float by) const { return withOp({by, 0.0f, false}); }

Shape Shape::outline(float width, Align align) const {
    const float half = std::fabs(width) * 0.5f;
    // For width 5 aligned inside, the band's middle lies 2.5 within the edge, so the stroke ends
    // exactly on the outline.
    const float shift = align == Align::Center ? 0.0f : (align == Align::Inside ? -half : half);
    return withOp({shift, half, true});
}

Shape Shape::transformed(const Similarity& map) const {
    const float s = map.scale();
    // The negated test also catches a NaN scale, which `s <= 0` would let through.
    if (!(s > 0.0f) || !std::isfinite(s)) return path(Path{});  // scaled to nothing
    Shape out = *this;
    if (const auto* p = std::get_if<kinds::PathShape>(&kind_)) {
        // Paths take the map into their points, so their rows stay rows for the rasteriser.
        out.kind_ = kinds::PathShape{p->path->transformed(map)};
        // The path's transform stays as it was, so the operations must grow with the points: 3
        // under scale 2 becomes 6.
        for (Op& op : out.ops_) {
            op.shift *= s;
            op.half *= s;
        }
        return out;
    }
    // The operations stay unscaled here, since the combined scale reaches them when distances are
    // converted.
    out.transform_ = transform_.then(map);
    return out;
}

float Shape::distance(Vec2 p) const {
    const Vec2 q = transform_.applyInverse(p);
    float d = std::visit([q](const auto& k) { return k.distance(q); }, kind_);
    for (const Op& op : ops_) d = op.apply(d);
    return d * transform_.scale();
}

Box Shape::bounds() const {
    // Adds up how far the operations push the edge outwards. A negative sum is ignored, so a
    // shrunken shape keeps its full box, which is larger than needed but cuts nothing off.
    float reach = 0.0f;
    for (const Op& op : ops_) reach += op.shift + op.half;
    const Box base = std::visit([](const auto& k) { return k.bounds(); }, kind_);
    // An empty shape must leave before inflation so that it still reports no bounds, the case
    // rasterize() tests for.
    if (base.isNone()) return base;
    return transform_.apply(base.inflated(std::max(reach, 0.0f)));
}

}  // namespace content::kit::paint
