#pragma once
#include <span>
#include <variant>
#include <vector>

#include "content/kit/paint/ShapeKinds.h"

namespace content::kit::paint {

/// Where an outline lies against the shape's edge.
enum class Align { Center, Inside, Outside };

/// A region of the canvas described by its signed distance (pixels, negative inside), which gives
/// every shape ~1 px anti-aliased edges and lets any shape be grown, outlined and rounded.
/// Coordinates are canvas pixels, y down; angles are degrees, 0 pointing right and positive
/// turning clockwise on screen. Shapes are cheap to copy.
class Shape {
public:
    static Shape circle(Vec2 center, float radius);
    static Shape ellipse(Vec2 center, Vec2 radii);
    /// The band between two circles.
    static Shape ring(Vec2 center, float innerRadius, float outerRadius);
    /// A band of `width` along a circle of `radius` from `startDegrees` to `endDegrees`
    /// (clockwise; a span of 360 or more is the whole ring).
    static Shape arc(Vec2 center, float radius, float width, float startDegrees, float endDegrees,
                     Cap cap = Cap::Round);
    static Shape rect(const Box& box);
    /// Radii are limited to half the shorter side.
    static Shape roundedRect(const Box& box, float radius);
    static Shape roundedRect(const Box& box, CornerRadii radii);
    static Shape capsule(Vec2 a, Vec2 b, float radius);
    /// A straight stroke with round caps.
    static Shape line(Vec2 a, Vec2 b, float width);
    static Shape triangle(Vec2 a, Vec2 b, Vec2 c);
    static Shape polygon(std::span<const Vec2> points, FillRule rule = FillRule::NonZero);
    /// A polygon whose convex corners are rounded by `radius` (limited so no edge vanishes);
    /// its outline still passes through the original edges.
    static Shape roundedPolygon(std::span<const Vec2> points, float radius);
    /// `sides` corners on a circle of `radius`, the first straight up before `rotationDegrees`.
    static Shape regularPolygon(Vec2 center, float radius, int sides, float rotationDegrees = 0,
                                float cornerRadius = 0);
    /// `points` tips on `outerRadius` with notches on `innerRadius`, the first tip straight up
    /// before `rotationDegrees`; `cornerRadius` rounds the tips.
    static Shape star(Vec2 center, float outerRadius, float innerRadius, int points, float rotationDegrees = 0,
                      float cornerRadius = 0);
    /// The inside of a path's contours (each closed implicitly) under `rule`.
    static Shape path(const Path& path, FillRule rule = FillRule::NonZero);
    /// A stroke of `width` along a path's pieces (closed contours include their closing piece),
    /// with round joins and caps.
    static Shape pathStroke(const Path& path, float width);
    static Shape polyline(std::span<const Vec2> points, float width);

    /// Grown outwards by `by` pixels (rounding convex corners), or shrunk when negative.
    Shape expanded(float by) const;
    /// A band of `width` along the edge: centred on it, just inside or just outside.
    Shape outline(float width, Align align = Align::Center) const;
    /// Moved, turned and scaled; a scale of zero (or not finite) leaves an empty shape.
    Shape transformed(const Similarity& map) const;
    Shape translated(Vec2 by) const { return transformed(Similarity::translation(by)); }
    Shape rotated(float degrees, Vec2 about) const { return transformed(Similarity::rotation(degrees, about)); }
    Shape scaled(float factor, Vec2 about) const { return transformed(Similarity::scaling(factor, about)); }

    /// Signed distance at `p` in pixels (for queries; the rasteriser evaluates whole rows).
    float distance(Vec2 p) const;
    /// A box that holds everything the shape covers (Box::none() for an empty shape).
    Box bounds() const;

    /// After the kind's distance d: grow is d - shift; a band is |d - shift| - half.
    struct Op {
        float shift = 0;
        float half = 0;
        bool band = false;
        float apply(float d) const { return band ? std::fabs(d - shift) - half : d - shift; }
    };
    using Kind = std::variant<kinds::Circle, kinds::Ellipse, kinds::RoundBox, kinds::Capsule, kinds::Arc,
                              kinds::PathShape>;
    const Kind& kind() const { return kind_; }
    /// Maps canvas pixels to the kind's units; paths are always mapped already (identity).
    const Similarity& transform() const { return transform_; }
    const std::vector<Op>& ops() const { return ops_; }

private:
    explicit Shape(Kind kind) : kind_(std::move(kind)) {}
    Shape withOp(Op op) const;
    Kind kind_;
    Similarity transform_;
    std::vector<Op> ops_;  // in the kind's units
};

}  // namespace content::kit::paint
