#pragma once
#include <span>
#include <vector>

#include "content/kit/paint/Geometry.h"

namespace content::kit::paint {

/// An outline of straight and curved pieces, in canvas pixels. Curves are flattened into short
/// lines as they are added (to within 1/20 pixel at the size given), so scale a path up
/// before adding curves rather than after.
class Path {
public:
    struct Contour {
        std::vector<Vec2> points;
        bool closed = false;
    };

    static Path polygon(std::span<const Vec2> points);

    /// Starts a new contour at `p`.
    Path& moveTo(Vec2 p);
    /// The drawing calls continue the current contour (starting one at their first point if there
    /// is none).
    Path& lineTo(Vec2 p);
    Path& quadTo(Vec2 control, Vec2 p);
    Path& cubicTo(Vec2 control1, Vec2 control2, Vec2 p);
    /// A circular arc around `center` from `startDegrees` to `endDegrees` (clockwise on screen when
    /// end > start), joined to the current point by a line.
    Path& arc(Vec2 center, float radius, float startDegrees, float endDegrees);
    /// Closes the current contour; the next drawing call starts a new one.
    Path& close();

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }
    Box bounds() const;
    Path transformed(const Similarity& map) const;

private:
    Contour& current(Vec2 start);
    std::vector<Contour> contours_;
    bool open_ = false;  // the last contour takes more points
};

}  // namespace content::kit::paint
