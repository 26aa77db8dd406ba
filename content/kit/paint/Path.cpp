/*
 * Builds outlines as lists of points. Curves and arcs are cut into pieces that all go through
 * lineTo, so a contour holds nothing but straight runs. open_ decides whether current continues
 * the last contour or starts another, and moveTo and close both clear it.
 */
#include "content/kit/paint/Path.h"

namespace content::kit::paint {
namespace {

constexpr float kTolerance = 0.05f;  // largest distance in pixels between a curve and its lines
constexpr int kMaxPieces = 512;

/// Pieces needed so a Bezier of `degree` with largest second difference `m` stays within tolerance.
int piecesFor(float degree, float m) {
    // A quadratic with m = 20 needs sqrt(2 / 8 * 20 / 0.05) = 10 pieces. A straight one still gets
    // 1, and past kMaxPieces the tolerance no longer holds.
    return toIntClamped(std::ceil(std::sqrt(degree * (degree - 1.0f) / 8.0f * m / kTolerance)), 1, kMaxPieces);
}

}  // namespace

Path Path::polygon(std::span<const Vec2> points) {
    Path path;
    if (points.empty()) return path;
    path.moveTo(points.front());
    for (const Vec2& p : points.subspan(1)) path.lineTo(p);
    return path.close();
}

Path::Contour& Path::current(Vec2 start) {
    if (!open_) {
        contours_.push_back({{start}, false});
        open_ = true;
    }
    return contours_.back();
}

Path& Path::moveTo(Vec2 p) {
    // Forces current to start a new contour; one left unfinished stays in the path, not closed.
    open_ = false;
    current(p);
    return *this;
}

Path& Path::lineTo(Vec2 p) {
    Contour& c = current(p);
    // Drops a point equal to the last one, so no zero-length line arises. It also covers a contour
    // that current has just started with p itself.
    if (c.points.back() != p) c.points.push_back(p);
    return *this;
}

Path& Path::quadTo(Vec2 control, Vec2 p) {
    Contour& c = current(control);
    // Taken by value, because the lineTo calls below append to the same point list.
    const Vec2 p0 = c.points.back();
    const int n = piecesFor(2.0f, (p0 - control * 2.0f + p).length());
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
        lineTo(p0 * (u * u) + control * (2.0f * u * t) + p * (t * t));
    }
    return *this;
}

Path& Path::cubicTo(Vec2 control1, Vec2 control2, Vec2 p) {
    Contour& c = current(control1);
    const Vec2 p0 = c.points.back();
    // A cubic has two second differences; the larger one bounds the error.
    const float m = std::max((p0 - control1 * 2.0f + control2).length(), (control1 - control2 * 2.0f + p).length());
    const int n = piecesFor(3.0f, m);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
        lineTo(p0 * (u * u * u) + control1 * (3.0f * u * u * t) + control2 * (3.0f * u * t * t) + p * (t * t * t));
    }
    return *this;
}

Path& Path::arc(Vec2 center, float radius, float startDegrees, float endDegrees) {
    const float sweep = (endDegrees - startDegrees) * engine::kDegToRad;
    // Chord sagitta r(1 - cos(step/2)) kept under tolerance.
    const float step = radius > kTolerance ? 2.0f * std::acos(1.0f - kTolerance / radius) : kPi;
    // At radius 50 a step is about 0.0894 radians, so a full circle takes 71 pieces.
    const int n = toIntClamped(std::ceil(std::fabs(sweep) / step), 1, kMaxPieces);
    // Starts at 0, unlike the Bezier loops, because the arc's own start point must be added too.
    for (int i = 0; i <= n; ++i) {
        const float deg = startDegrees + (endDegrees - startDegrees) * static_cast<float>(i) / static_cast<float>(n);
        lineTo(center + direction(deg) * radius);
    }
    return *this;
}

Path& Path::close() {
    // Only sets a flag; the first point is not repeated at the end. Without an open contour this
    // does nothing.
    if (open_) contours_.back().closed = true;
    open_ = false;
    return *this;
}

Box Path::bounds() const {
    bool first = true;
    Box box = Box::none();
    for (const Contour& c : contours_)
        for (const Vec2& p : c.points) {
            // The first point replaces the empty box instead of extending it.
            box = first ? Box{p.x, p.y, p.x, p.y} : box.including(p);
            first = false;
        }
    return box;
}

Path Path::transformed(const Similarity& map) const {
    Path out = *this;
    for (Contour& c : out.contours_)
        for (Vec2& p : c.points) p = map.apply(p);
    // Points are moved as they are, without flattening again, so enlarging 4 times also enlarges
    // the curve error to as much as 0.2 pixels.
    return out;
}

}  // namespace content::kit::paint
