/*
 * Checks the shading masks made from a silhouette: drop shadow, inner shadow, outer glow, gloss
 * and speckle. The tests share a canvas and a disc of radius 24 centred at (64, 64), whose rim
 * therefore runs from 40 to 88 on each axis. Probes are placed relative to that rim, and sums show
 * how much of an effect falls inside or outside.
 */
#include <gtest/gtest.h>

#include "PaintTestHelpers.h"

namespace {

using namespace content::kit::paint;
using paint_test::cover;

// Dividing by 255 counts an opaque pixel as 1, which makes the sum comparable with a mask's total.
double alphaTotal(const engine::Image& image) {
    double total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) total += image.at(x, y).a / 255.0;
    return total;
}

class PaintShading : public ::testing::Test {
protected:
    Picture canvas{128, 128};
    // Must stay declared after the canvas, because members are initialized in declaration order
    // and this one calls it.
    Mask disc = canvas.mask(Shape::circle({64, 64}, 24));
    /// Coverage that lies where the disc has none.
    double outsideDisc(const Mask& m) const {
        double sum = 0;
        for (int y = m.area().y; y < m.area().y + m.area().h; ++y)
            for (int x = m.area().x; x < m.area().x + m.area().w; ++x)
                if (disc.at(x, y) == 0.0f) sum += m.at(x, y);
        return sum;
    }
};

TEST_F(PaintShading, DropShadowIsTheBlurredSilhouetteMoved) {
    const Shadow shadow{.offset = {0, 8}, .blur = 5, .color = {0, 0, 0, 0.5f}};
    const Mask m = dropShadowMask(disc, shadow);
    EXPECT_NEAR(m.total(), disc.total(), disc.total() * 1e-3);
    canvas.dropShadow(disc, shadow);
    // Blurring and moving keep the coverage, so a shadow of alpha 0.5 deposits half of the disc's
    // total.
    EXPECT_NEAR(alphaTotal(canvas.layer().image), disc.total() * 0.5, disc.total() * 0.01);
    const engine::Image& image = canvas.layer().image;
    // Both probes lie 4 pixels beyond the rim, at rows 92 and 36. The shadow moved down by 8 and
    // must be darker at the lower one.
    EXPECT_GT(image.at(64, 64 + 24 + 4).a, image.at(64, 64 - 24 - 4).a);  // lower than the shape
    EXPECT_EQ(image.at(64, 64 + 24 + 8 + 20).a, 0);
}

TEST_F(PaintShading, InnerShadowStaysInsideOnTheSideAwayFromTheLight) {
    const Mask m = innerShadowMask(disc, {0, 6}, 3);  // light from above: shade under the top rim
    EXPECT_LT(outsideDisc(m), 1e-3);
    // Row 42 is just under the top rim at 40, and row 86 below mirrors it near the bottom rim.
    EXPECT_GT(m.at(64, 64 - 22), 0.5f);
    EXPECT_LT(m.at(64, 64 + 22), 0.05f);
    EXPECT_LT(m.at(64, 64), 1e-3);
    const Mask glow = innerShadowMask(disc, {}, 3);  // no offset: an even rim
    EXPECT_NEAR(glow.at(64, 42), glow.at(64, 85), 0.01f);  // pixel centres 21.5 px above and below
    EXPECT_NEAR(glow.at(42, 64), glow.at(64, 85), 0.01f);
}

TEST_F(PaintShading, OuterGlowStaysOutside) {
    const Mask m = outerGlowMask(disc, {.blur = 6, .color = Color::white(), .strength = 2});
    EXPECT_LT(m.at(64, 64), 1e-4);
    // Row 37 is 3 pixels above the rim, where the glow must still be clearly visible.
    EXPECT_GT(m.at(64, 64 - 24 - 3), 0.3f);
    EXPECT_GT(m.total(), 100);
}

TEST_F(PaintShading, GlossIsClippedToTheShapeAndSitsUpperLeft) {
    const Mask m = glossMask(disc, Gloss{});
    ASSERT_FALSE(m.empty());
    EXPECT_LT(outsideDisc(m), 1e-3);
    double upperLeft = 0, rest = 0;
    // The conditional selects which of the two sums receives the pixel.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) (x < 64 && y < 64 ? upperLeft : rest) += m.at(x, y);
    EXPECT_GT(upperLeft, rest);
    // The crescent setting has to remove part of the highlight, at least a tenth of its total.
    const Mask crescent = glossMask(disc, Gloss{.crescent = 0.5f});
    EXPECT_LT(crescent.total(), m.total() * 0.9);
    EXPECT_TRUE(glossMask(Mask({0, 0, 8, 8}), Gloss{}).empty());  // nothing to shine on
}

TEST_F(PaintShading, SpeckleIsRepeatableAndInside) {
    const Speckle s{.color = Color::black(), .size = 1.5f, .spacing = 6, .density = 0.5f, .seed = 3};
    // Equal settings and an equal seed must give the same speckles, which is why the summed
    // difference is compared with exactly 0.
    const Mask a = speckleMask(disc, s), b = speckleMask(disc, s);
    Speckle other = s;
    other.seed = 4;
    const Mask c = speckleMask(disc, other);
    EXPECT_GT(a.total(), 20);
    EXPECT_LT(a.total(), disc.total() * 0.5);
    EXPECT_LT(outsideDisc(a), 1e-3);
    double same = 0, differs = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            same += std::fabs(a.at(x, y) - b.at(x, y));
            differs += std::fabs(a.at(x, y) - c.at(x, y));
        }
    EXPECT_EQ(same, 0);
    EXPECT_GT(differs, 10);
}

}  // namespace
