/*
 * Checks coverage masks by comparing sums, centres of mass and single pixels with values known
 * from geometry. Shapes are rasterized by the shared helper into a 128 x 128 field, then blurred,
 * shifted or combined. Totals show whether coverage was lost, and the centroid shows whether it
 * moved.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "PaintTestHelpers.h"

namespace {

using namespace content::kit::paint;
using paint_test::cover;

// Averages pixel centres weighted by coverage, hence the + 0.5. The mask must hold some coverage,
// since a total of zero would divide 0 by 0.
Vec2 centroid(const Mask& m) {
    double sx = 0, sy = 0, total = 0;
    for (int y = m.area().y; y < m.area().y + m.area().h; ++y)
        for (int x = m.area().x; x < m.area().x + m.area().w; ++x) {
            const double v = m.at(x, y);
            sx += v * (x + 0.5);
            sy += v * (y + 0.5);
            total += v;
        }
    return {static_cast<float>(sx / total), static_cast<float>(sy / total)};
}

TEST(PaintMask, BlurSpreadsCoverageWithoutLosingAny) {
    const Mask disc = cover(Shape::circle({64, 64}, 20));
    for (float sigma : {0.3f, 1.0f, 2.5f, 6.0f, 15.0f}) {
        SCOPED_TRACE(sigma);
        const Mask soft = disc.blurred(sigma);
        EXPECT_NEAR(soft.total(), disc.total(), disc.total() * 1e-4);
        const int reach = Mask::blurReach(sigma);
        // The area grows by the reach on both sides, so the spread coverage has pixels to land in.
        EXPECT_EQ(soft.area().w, disc.area().w + 2 * reach);
        EXPECT_NEAR(centroid(soft).x, 64.0f, 0.01f);
        // At sigma 0.3 only the total, the size and the centre are checked, not a visible spread.
        if (sigma >= 1.0f) {
            EXPECT_GT(reach, 0);
            // The top rim lies at y = 44, so with sigma 6 this reads row 38, six pixels above it.
            EXPECT_GT(soft.at(64, 64 - 20 - static_cast<int>(sigma)), 0.0f);  // spread outwards
            EXPECT_LT(soft.at(64, 64 - 20 + 1), disc.at(64, 64 - 20 + 1));    // the edge softens
        }
    }
    EXPECT_NEAR(disc.blurred(3).at(64, 64), 1.0f, 1e-4);  // well inside, nothing changes
    const Mask empty;
    EXPECT_TRUE(empty.blurred(4).empty());
}

TEST(PaintMask, ShiftMovesCoverageAndKeepsItsTotal) {
    const Mask disc = cover(Shape::circle({40.3f, 50.6f}, 10));
    const Vec2 before = centroid(disc);
    for (Vec2 by : {Vec2{3, -4}, Vec2{0.5f, 0.25f}, Vec2{-2.75f, 6.1f}}) {
        const Mask moved = disc.shifted(by);
        EXPECT_NEAR(moved.total(), disc.total(), 1e-3);
        EXPECT_NEAR(centroid(moved).x, before.x + by.x, 1e-3);
        EXPECT_NEAR(centroid(moved).y, before.y + by.y, 1e-3);
    }
    const Mask whole = disc.shifted({10, 0});
    // A shift by whole pixels needs no resampling, so the values must match exactly.
    EXPECT_EQ(whole.at(50, 50), disc.at(40, 50));
    EXPECT_THROW(disc.shifted({std::numeric_limits<float>::infinity(), 0}), std::invalid_argument);
}

TEST(PaintMask, CombinesCoverage) {
    const Mask a = cover(Shape::rect({10, 10, 50, 50}));  // 40 x 40
    const Mask b = cover(Shape::rect({30, 30, 70, 70}));  // overlapping by 20 x 20
    // The squares hold 1600 each and share 400, which gives 1600 - 400 = 1200 subtracted and 1600
    // + 1600 - 400 = 2800 united.
    EXPECT_NEAR(a.intersected(b).total(), 400, 1e-3);
    EXPECT_NEAR(a.subtracted(b).total(), 1200, 1e-3);
    EXPECT_NEAR(a.united(b).total(), 2800, 1e-3);
    EXPECT_NEAR(a.scaled(0.25f).total(), 400, 1e-3);
    EXPECT_NEAR(a.scaled(4.0f).total(), 1600, 1e-3);  // clamped to full coverage
    EXPECT_NEAR(a.inverted({0, 0, 60, 60}).total(), 3600 - 1600, 1e-3);
    EXPECT_NEAR(a.clipped({0, 0, 30, 30}).total(), 400, 1e-3);
    EXPECT_TRUE(a.intersected(cover(Shape::rect({80, 80, 90, 90}))).empty());
    const Box e = a.united(b).extent();
    EXPECT_EQ(e.x0, 10);
    EXPECT_EQ(e.y0, 10);
    EXPECT_EQ(e.x1, 70);
    EXPECT_EQ(e.y1, 70);
    // A mask can own pixels and still have no extent, because extent follows coverage and not the
    // area.
    EXPECT_TRUE(Mask({0, 0, 5, 5}).extent().isNone());
}

}  // namespace
