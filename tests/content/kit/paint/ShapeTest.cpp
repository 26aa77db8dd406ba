/*
 * Checks shapes by rasterizing them and comparing the coverage with geometry: single pixels, whole
 * areas, transforms, distances and bounds. Most tests go through the shared helper, which yields a
 * mask of 128 x 128 pixels, while the distance test asks the shape directly. The y axis points
 * down, so an angle of -90 degrees is the top and growing angles turn clockwise. Further tests
 * cover shapes that are empty, cut by the field's edge, or built from unusable numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PaintTestHelpers.h"

namespace {

using namespace content::kit::paint;
using paint_test::cover;

// Used for the hexagon, whose area is 1.5 * sqrt(3) * R * R.
constexpr float kSqrt3 = 1.7320508f;

TEST(PaintShape, CoverageAtKnownPixels) {
    // Coverage follows the distance from the pixel centre to the edge: 0.5 on the edge, rising to
    // 1 half a pixel inside. A disc of radius 10 around 32.5 has its edge at 42.5, the centre of
    // pixel 42, which gives 0.5. With radius 10.25 the centre is 0.25 inside, which gives 0.75.
    struct Case {
        const char* name;
        Shape shape;
        int x, y;
        float expected;
    };
    // Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
    const Case cases[] = {
        {"disc centre", Shape::circle({32.5f, 32.5f}, 10), 32, 32, 1.0f},
        {"disc far outside", Shape::circle({32.5f, 32.5f}, 10), 60, 60, 0.0f},
        {"disc edge through the pixel centre", Shape::circle({32.5f, 32.5f}, 10), 42, 32, 0.5f},
        {"disc edge a quarter pixel in", Shape::circle({32.5f, 32.5f}, 10.25f), 42, 32, 0.75f},
        {"rect edge on a pixel boundary", Shape::rect({10, 10, 20, 20}), 19, 15, 1.0f},
        {"rect just past its edge", Shape::rect({10, 10, 20, 20}), 20, 15, 0.0f},
        {"rect edge halfway into a pixel", Shape::rect({10, 10, 20.5f, 20}), 20, 15, 0.5f},
        {"ellipse tip", Shape::ellipse({32.5f, 32.5f}, {20, 8}), 52, 32, 0.5f},
        {"ellipse short side", Shape::ellipse({32.5f, 32.5f}, {20, 8}), 32, 40, 0.5f},
        {"ring hole", Shape::ring({32.5f, 32.5f}, 8, 14), 32, 32, 0.0f},
        {"ring band", Shape::ring({32.5f, 32.5f}, 8, 14), 43, 32, 1.0f},
        {"rounded corner cut away", Shape::roundedRect({10, 10, 40, 40}, 10), 10, 10, 0.0f},
        {"rounded rect other corner square", Shape::roundedRect({10, 10, 40, 40}, {10, 0, 0, 0}), 39, 39, 1.0f},
        {"capsule cap", Shape::capsule({20.5f, 20.5f}, {40.5f, 20.5f}, 5), 45, 20, 0.5f},
        {"line is half its width either side", Shape::line({10, 20.5f}, {50, 20.5f}, 6), 30, 23, 0.5f},
        {"triangle inside", Shape::triangle({10, 50}, {50, 50}, {30, 10}), 30, 40, 1.0f},
        {"triangle outside its slope", Shape::triangle({10, 50}, {50, 50}, {30, 10}), 12, 20, 0.0f},
        {"arc covers its span", Shape::arc({32.5f, 32.5f}, 20, 6, 0, 90), 46, 46, 1.0f},
        {"arc leaves the rest", Shape::arc({32.5f, 32.5f}, 20, 6, 0, 90), 12, 32, 0.0f},
        {"arc from top clockwise passes the right", Shape::arc({32.5f, 32.5f}, 20, 6, -90, 10), 52, 32, 1.0f},
        {"star tip", Shape::star({64, 64}, 40, 16, 5), 63, 32, 1.0f},
        {"star below its lower notch", Shape::star({64, 64}, 40, 16, 5), 64, 84, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(cover(c.shape).at(c.x, c.y), c.expected, 0.02f);
    }
}

TEST(PaintShape, EdgesRampThroughIntermediateCoverage) {
    const Shape shapes[] = {
        Shape::circle({64, 64}, 30),
        Shape::ellipse({64, 64}, {40, 20}).rotated(30, {64, 64}),
        Shape::star({64, 64}, 50, 22, 5),
        Shape::roundedRect({20, 30, 100, 90}, 14).rotated(10, {64, 64}),
    };
    for (const Shape& shape : shapes) {
        const Mask m = cover(shape);
        // Counts pixels that are neither nearly empty nor nearly full. A rasterizer without
        // smoothing would leave this at zero.
        int partial = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) partial += m.at(x, y) > 0.02f && m.at(x, y) < 0.98f;
        EXPECT_GT(partial, 100) << "edges must be smoothed";
        EXPECT_EQ(m.at(64, 64), 1.0f) << "the inside is solid";
    }
    // A row entering a disc at a slant climbs in small steps, never a hard step of full coverage.
    const Mask disc = cover(Shape::circle({64.3f, 64.2f}, 30));
    for (int x = 1; x < 128; ++x) EXPECT_LT(std::fabs(disc.at(x, 64) - disc.at(x - 1, 64)), 0.99f) << x;
}

// Sums the coverage of each shape and compares it with its exact area. An edge that is shifted,
// doubled or missing changes the sum, even where single probes would miss it.
TEST(PaintShape, CoveredAreaMatchesTheGeometry) {
    const float pi = kPi;
    Path bezierCircle;  // four cubics, each a quarter circle of radius 40
    {
        // The factor is 4/3 * (sqrt(2) - 1), the usual handle length with which a cubic
        // approximates a quarter circle.
        const float r = 40, k = 0.5522847f * r;
        const Vec2 c{64, 64};
        bezierCircle.moveTo(c + Vec2{r, 0})
            .cubicTo(c + Vec2{r, k}, c + Vec2{k, r}, c + Vec2{0, r})
            .cubicTo(c + Vec2{-k, r}, c + Vec2{-r, k}, c + Vec2{-r, 0})
            .cubicTo(c + Vec2{-r, -k}, c + Vec2{-k, -r}, c + Vec2{0, -r})
            .cubicTo(c + Vec2{k, -r}, c + Vec2{r, -k}, c + Vec2{r, 0})
            .close();
    }
    Path parabola;  // the region between a quadratic curve of height 40 and its 80 px chord
    // The control point is 80 above the chord, and a quadratic curve rises half as far, to 40. The
    // region is two thirds of its bounding box: 2/3 * 80 * 40, or about 2133.
    parabola.moveTo({20, 100}).quadTo({60, 20}, {100, 100}).close();
    Path twoSquares;  // the same turning direction, overlapping by 20 x 20
    twoSquares.moveTo({20, 20}).lineTo({60, 20}).lineTo({60, 60}).lineTo({20, 60}).close();
    // Non-zero filling counts the shared 400 once, for 2800. Even-odd filling removes it from both
    // squares, for 2400.
    twoSquares.moveTo({40, 40}).lineTo({80, 40}).lineTo({80, 80}).lineTo({40, 80}).close();
    std::vector<Vec2> pentagram;  // every second corner of a pentagon: the path crosses itself
    // Steps of 144 degrees are two fifths of a turn, so each edge skips a corner, and five of them
    // return to the start.
    for (int k = 0; k < 5; ++k) pentagram.push_back(Vec2{64, 64} + direction(-90.0f + 144.0f * static_cast<float>(k)) * 50.0f);
    Path pie;  // a quarter of a disc of radius 40
    // The path starts at the centre, so the arc and the closing line add the two straight sides of
    // the slice.
    pie.moveTo({64, 64}).arc({64, 64}, 40, 0, 90).close();
    // Each leg is 60 long and stroked with radius 5, so two capsules hold 1200 + 50 pi. The
    // overlap of 25 + 18.75 pi is counted once too often, and removing it leaves 1175 + 31.25 pi.
    const Vec2 corner[] = {{30, 30}, {90, 30}, {90, 90}};
    // A bar of 60 x 20 along the top and a leg of 20 x 60 below its left end, 2400 in all.
    const Vec2 lShape[] = {{10, 10}, {70, 10}, {70, 30}, {30, 30}, {30, 90}, {10, 90}};
    const Vec2 square[] = {{20, 20}, {100, 20}, {100, 100}, {20, 100}};
    const float starR = 50, starr = 20;
    // The inner pentagon of a pentagram of circumradius R has circumradius R cos72 / cos36.
    const float deg = engine::kDegToRad;
    const float pentagramR = 50.0f, innerR = pentagramR * std::cos(72 * deg) / std::cos(36 * deg);
    // Five triangles from the centre, each 0.5 * r * r * sin 72. With r about 19.1 they add up to
    // roughly 867.
    const float innerPentagon = 2.5f * innerR * innerR * std::sin(72 * deg);
    // Ten triangles between a tip, a notch and the centre, each 0.5 * R * r * sin 36, or about
    // 2806 together. Even-odd filling leaves out the inner pentagon, so about 1939 remains.
    const float pentagramArea = 5.0f * pentagramR * innerR * std::sin(36 * deg);  // the star's outline
    struct Case {
        std::string name;
        Shape shape;
        double area;
        double tolerance;  // relative
    };
    // Expected areas are closed formulas. A corner rounded with radius r loses (1 - pi/4) * r * r,
    // so four lose (4 - pi) * r * r. An arc of radius 30 and width 20 spans radii 20 to 40, and
    // its two round ends add one disc of radius 10. A span of 400 degrees counts as one full turn.
    // Growing the 60 x 60 square by 10 adds four strips of 600 and four quarter discs.
    const std::vector<Case> cases = {
        {"circle", Shape::circle({64, 64}, 30), pi * 900, 0.002},
        {"small circle", Shape::circle({20.3f, 20.7f}, 3), pi * 9, 0.02},
        {"ellipse", Shape::ellipse({64, 64}, {50, 20}), pi * 1000, 0.003},
        {"thin ellipse turned", Shape::ellipse({64, 64}, {55, 8}).rotated(37, {64, 64}), pi * 440, 0.01},
        {"ring", Shape::ring({64, 64}, 20, 40), pi * (1600 - 400), 0.003},
        {"rect", Shape::rect({10.25f, 20.5f, 90.75f, 60}), 80.5 * 39.5, 0.001},
        {"rounded rect", Shape::roundedRect({10, 10, 110, 70}, 15), 100 * 60 - (4 - pi) * 225, 0.002},
        // Slanted edges alias a little against the pixel grid (a few tenths of a percent).
        {"rect turned 45 degrees", Shape::rect({34, 44, 94, 84}).rotated(45, {64, 64}), 60 * 40, 0.005},
        {"circle scaled up", Shape::circle({64, 64}, 10).scaled(3, {64, 64}), pi * 900, 0.003},
        {"capsule", Shape::capsule({30, 64}, {90, 64}, 12), 2 * 12 * 60 + pi * 144, 0.003},
        {"line of a path", Shape::pathStroke(Path{}.moveTo({30, 64}).lineTo({90, 64}), 24), 2 * 12 * 60 + pi * 144, 0.005},
        {"triangle", Shape::triangle({10, 110}, {110, 110}, {60, 10}), 0.5 * 100 * 100, 0.002},
        {"hexagon", Shape::regularPolygon({64, 64}, 50, 6), 1.5 * kSqrt3 * 2500, 0.002},
        {"star", Shape::star({64, 64}, starR, starr, 5), 5 * starR * starr * std::sin(pi / 5), 0.003},
        {"concave L", Shape::polygon(lShape), 60 * 20 + 20 * 60, 0.002},
        {"pentagram, non-zero fills the middle", Shape::polygon(pentagram, FillRule::NonZero), pentagramArea, 0.01},
        {"pentagram, even-odd leaves it empty", Shape::polygon(pentagram, FillRule::EvenOdd),
         pentagramArea - innerPentagon, 0.01},
        {"overlapping squares, non-zero", Shape::path(twoSquares), 2 * 1600 - 400, 0.002},
        {"overlapping squares, even-odd", Shape::path(twoSquares, FillRule::EvenOdd), 2 * 1600 - 2 * 400, 0.002},
        // Flattened curves lose the slivers between chords and arcs.
        {"four cubics make a circle", Shape::path(bezierCircle), pi * 1600, 0.0025},
        {"arc in a path", Shape::path(pie), pi * 1600 / 4, 0.003},
        // Two capsules of radius 5 meeting at a right angle overlap by a square and three quarter discs.
        {"polyline with a round join", Shape::polyline(corner, 10), 1175 + 31.25 * pi, 0.004},
        {"quadratic segment", Shape::path(parabola), 2.0 / 3.0 * 80 * 40, 0.003},
        {"half ring with flat ends", Shape::arc({64, 64}, 30, 20, 180, 360, Cap::Butt), pi * (1600 - 400) / 2, 0.004},
        {"half ring with round ends", Shape::arc({64, 64}, 30, 20, 180, 360), pi * (1600 - 400) / 2 + pi * 100, 0.004},
        {"whole turn of arc is a ring", Shape::arc({64, 64}, 30, 20, 0, 400, Cap::Butt), pi * (1600 - 400), 0.003},
        {"circle outline centred", Shape::circle({64, 64}, 30).outline(10), pi * (35 * 35 - 25 * 25), 0.003},
        {"circle outline outside", Shape::circle({64, 64}, 30).outline(10, Align::Outside), pi * (1600 - 900), 0.003},
        {"circle outline inside", Shape::circle({64, 64}, 30).outline(10, Align::Inside), pi * (900 - 400), 0.003},
        {"square grown rounds its corners", Shape::rect({30, 30, 90, 90}).expanded(10), 3600 + 4 * 600 + pi * 100, 0.002},
        {"square shrunk", Shape::rect({30, 30, 90, 90}).expanded(-10), 1600, 0.002},
        {"polygon with rounded corners", Shape::roundedPolygon(square, 16), 6400 - (4 - pi) * 256, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is a fraction of the area: 0.02 on the small circle allows about 0.57 of a
        // pixel.
        EXPECT_NEAR(cover(c.shape).total(), c.area, c.area * c.tolerance);
    }
}

TEST(PaintShape, NonZeroOverlapsShowNoSeams) {
    // The second square's edges inside the first run through pixel centres, where a seam would show.
    Path twoSquares;
    twoSquares.moveTo({20, 20}).lineTo({60, 20}).lineTo({60, 60}).lineTo({20, 60}).close();
    // The edges at 40.5 pass through the centres of row 40 and column 40, which lie well inside
    // the first square.
    twoSquares.moveTo({40.5f, 40.5f}).lineTo({80, 40.5f}).lineTo({80, 80}).lineTo({40.5f, 80}).close();
    const Mask m = cover(Shape::path(twoSquares));
    // The loop stays between the second square's corner and the far edges of the first, so each
    // probed pixel should be solid.
    for (int i = 41; i < 59; ++i) {
        EXPECT_EQ(m.at(i, 40), 1.0f) << i;
        EXPECT_EQ(m.at(40, i), 1.0f) << i;
    }
    const Mask hole = cover(Shape::path(twoSquares, FillRule::EvenOdd));
    // This pixel lies in both squares and is left empty by the even-odd rule, while (30, 30) lies
    // in one and is filled.
    EXPECT_EQ(hole.at(50, 50), 0.0f);
    EXPECT_EQ(hole.at(30, 30), 1.0f);
}

TEST(PaintShape, RoundedStarIsBluntedInsideTheSharpOne) {
    const Mask sharp = cover(Shape::star({64, 64}, 50, 22, 5));
    const Mask round = cover(Shape::star({64, 64}, 50, 22, 5, 0, 8));
    // Rounding may only take coverage away. The margin of 0.02 allows for small differences in
    // antialiasing.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_LE(round.at(x, y), sharp.at(x, y) + 0.02f) << x << "," << y;
    EXPECT_LT(round.total(), sharp.total() * 0.95);
    EXPECT_GT(round.total(), sharp.total() * 0.8);
    // The sharp tip is at y = 14, and row 20 is only 6 pixels below it.
    EXPECT_EQ(round.at(63, 20), 0.0f);  // the tip is rounded off...
    EXPECT_EQ(round.at(63, 34), 1.0f);  // ...below it the star is whole
    EXPECT_EQ(round.at(64, 90), 0.0f);  // the notches stay where they were
    // A huge corner radius is limited rather than turning the star inside out.
    const double limited = cover(Shape::star({64, 64}, 50, 22, 5, 0, 500)).total();
    EXPECT_GT(limited, sharp.total() * 0.3);
    EXPECT_LT(limited, round.total());
}

TEST(PaintShape, TransformsMoveAndTurnTheCoverage) {
    const Shape bar = Shape::rect({54, 24, 74, 104});  // upright, 20 x 80
    // A quarter turn about the centre lays the bar flat, over x from 24 to 104 and y from 54 to
    // 74. The pixel (30, 64) is then inside and (64, 30) outside.
    const Mask turned = cover(bar.rotated(90, {64, 64}));
    EXPECT_EQ(turned.at(30, 64), 1.0f);
    EXPECT_EQ(turned.at(64, 30), 0.0f);
    const Mask moved = cover(Shape::circle({20, 20}, 8).translated({40, 30}));
    EXPECT_EQ(moved.at(60, 50), 1.0f);
    EXPECT_EQ(moved.at(20, 20), 0.0f);
    // Paths take the map into their points: a star turned by 36 degrees is the star made turned.
    const Mask a = cover(Shape::star({64, 64}, 40, 18, 5).rotated(36, {64, 64}));
    const Mask b = cover(Shape::star({64, 64}, 40, 18, 5, 36));
    double difference = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) difference += std::fabs(a.at(x, y) - b.at(x, y));
    EXPECT_LT(difference, 1.0);
    // Outlines added after a scale are in canvas pixels.
    EXPECT_NEAR(cover(Shape::circle({64, 64}, 10).scaled(2, {64, 64}).outline(4)).total(), kPi * (22 * 22 - 18 * 18), 5);
}

TEST(PaintShape, DistanceQueriesAndBounds) {
    const Shape c = Shape::circle({10, 10}, 5);
    // Distances are signed: negative inside, zero on the edge, positive outside.
    EXPECT_FLOAT_EQ(c.distance({10, 10}), -5);
    EXPECT_FLOAT_EQ(c.distance({20, 10}), 5);
    // Scaling has to rescale the distance as well: the radius becomes 10, so a point 10 from the
    // centre lies on the edge.
    EXPECT_FLOAT_EQ(c.scaled(2, {10, 10}).distance({20, 10}), 0);
    // The centre is 5 from the circle's edge, and the outline of width 2 reaches 1 inwards, which
    // leaves 4.
    EXPECT_FLOAT_EQ(c.outline(2).distance({10, 10}), 4);
    EXPECT_NEAR(Shape::star({0, 0}, 10, 5, 5).distance({0, -10}), 0, 1e-4);
    const Box b = c.expanded(3).bounds();
    // Radius 5 grown by 3 is 8, so the box runs from 10 - 8 = 2 to 10 + 8 = 18.
    EXPECT_FLOAT_EQ(b.x0, 2);
    EXPECT_FLOAT_EQ(b.x1, 18);
    EXPECT_TRUE(Shape::path(Path{}).bounds().isNone());
}

TEST(PaintShape, EmptyAndClippedShapesStayInsideTheirPixels) {
    EXPECT_TRUE(cover(Shape::path(Path{})).empty());
    // Equal start and end angles make a span of zero, which must not leave a dot from the round
    // ends.
    EXPECT_TRUE(cover(Shape::arc({64, 64}, 20, 5, 30, 30)).empty());
    EXPECT_TRUE(cover(Shape::circle({-100, -100}, 10)).empty());
    // The centre sits on the left border, so half of the disc, about 628 pixels, falls into the
    // field.
    const Mask half = cover(Shape::circle({0, 64}, 20));
    EXPECT_EQ(half.area().x, 0);
    EXPECT_NEAR(half.total(), kPi * 400 / 2, 3);
    // Reading outside the mask's area yields zero coverage.
    EXPECT_EQ(half.at(-1, 64), 0.0f);
}

// NaN makes ordinary comparisons false, so it can slip past range checks. Such shapes, and one
// scaled to nothing, must rasterize to no coverage at all.
TEST(PaintShape, DegenerateParametersCoverNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec2 nanPoints[] = {{10, 10}, {nan, 50}, {50, 50}};
    const Shape shapes[] = {
        Shape::circle({64, 64}, nan),
        Shape::circle({nan, 64}, 10),
        Shape::ellipse({64, 64}, {nan, 10}),
        Shape::roundedRect({10, 10, nan, 50}, 4),
        Shape::star({64, 64}, nan, 10, 5, 0, 3),
        Shape::polygon(nanPoints),
        Shape::arc({64, 64}, 20, 4, 0, nan),
        Shape::circle({64, 64}, 20).scaled(0, {64, 64}),
        Shape::circle({64, 64}, 20).scaled(nan, {64, 64}),
        Shape::circle({64, 64}, 20).translated({nan, 0}),
        Shape::circle({64, 64}, 20).expanded(nan),
    };
    // The comparison with 0.0 is exact, and it also fails if NaN leaks into the total. The index
    // identifies the shape, as these have no names.
    for (std::size_t i = 0; i < std::size(shapes); ++i) EXPECT_EQ(cover(shapes[i]).total(), 0.0) << "case " << i;
}

TEST(PaintShape, RefusesPolygonsWithTooFewCorners) {
    // Two corners enclose no area, so the count is refused with an exception, unlike the bad
    // measurements above, which give an empty mask.
    EXPECT_THROW(Shape::regularPolygon({0, 0}, 10, 2), std::invalid_argument);
    EXPECT_THROW(Shape::star({0, 0}, 10, 5, 1), std::invalid_argument);
}

}  // namespace
