/*
 * Checks how paint reaches pixels: the source-over blend, gradient sampling, and fills through a
 * mask. The single-pixel blend is compared with worked values and with the engine's own image
 * blend, and the later tests build on it through whole fills. Colours are stored with straight
 * alpha, so many cases look at translucent results, where a wrong weighting would darken or tint
 * the colour.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PaintTestHelpers.h"
#include "content/kit/paint/Blend.h"
#include "content/kit/paint/Palette.h"

namespace {

using namespace content::kit::paint;
using paint_test::nearPixel;

TEST(PaintFills, BlendsSourceOverWithStraightAlpha) {
    struct Case {
        const char* name;
        engine::Rgba8 dst;
        Color src;
        float coverage;
        engine::Rgba8 expected;
    };
    // Result alpha is src + dst * (1 - src), and the colour is the weighted sum divided by it. For
    // half red over half green, alpha is 0.5 + 0.502 * 0.5 = 0.751, or 191. Red is then 0.5 /
    // 0.751, or 170, and green 0.251 / 0.751, or 85.
    const Case cases[] = {
        {"half white on transparent stays white", {0, 0, 0, 0}, Color::white(), 0.5f, {255, 255, 255, 128}},
        {"half red on transparent stays red", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, 1.0f, {255, 0, 0, 128}},
        {"half white on opaque black is grey", {0, 0, 0, 255}, Color::white(), 0.5f, {128, 128, 128, 255}},
        {"opaque replaces", {10, 20, 30, 255}, {0, 0, 1, 1}, 1.0f, {0, 0, 255, 255}},
        {"no coverage leaves the pixel", {10, 20, 30, 40}, Color::white(), 0.0f, {10, 20, 30, 40}},
        {"half red over half green", {0, 255, 0, 128}, {1, 0, 0, 0.5f}, 1.0f, {170, 85, 0, 191}},
        {"white over a faint black keeps most light", {0, 0, 0, 26}, Color::white(), 0.5f, {231, 231, 231, 141}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Rgba8 pixel = c.dst;
        blendOver(pixel, c.src, c.coverage);
        EXPECT_TRUE(nearPixel(pixel, c.expected));
    }
}

TEST(PaintFills, FastBlendMatchesTheImageBlend) {
    // The backgrounds run from clear to opaque. The one with alpha 3 matters because dividing by a
    // tiny result alpha magnifies rounding errors.
    const engine::Rgba8 backgrounds[] = {{0, 0, 0, 0}, {255, 255, 255, 255}, {40, 200, 90, 128}, {250, 10, 10, 3}};
    const Color sources[] = {{1, 0.8f, 0, 1}, {0.2f, 0.4f, 1, 0.6f}, {1, 1, 1, 0.1f}};
    for (const engine::Rgba8& dst : backgrounds)
        for (const Color& src : sources)
            for (float coverage : {0.0f, 0.1f, 0.5f, 0.93f, 1.0f}) {
                // A 1 x 1 image filled with the background serves as the reference, so both blends
                // start from the same bytes.
                engine::Image reference(1, 1, dst);
                reference.blend(0, 0, src, coverage);
                engine::Rgba8 fast = dst;
                blendOver(fast, src, coverage);
                EXPECT_TRUE(nearPixel(fast, reference.at(0, 0))) << toHex(src) << " at " << coverage;
            }
}

TEST(PaintFills, AntiAliasedEdgesOnTransparentHaveNoDarkFringe) {
    Picture canvas(64, 64);
    // Both fills are white and differ only in alpha, so any other colour in the result comes from
    // the blending.
    canvas.fill(Shape::circle({32, 32}, 20), Color::white());
    canvas.fill(Shape::star({32, 32}, 28, 12, 5),
                linear({0, 0}, {64, 0}, {{0, Color::white()}, {1, Color::white().withAlpha(0)}}));
    const engine::Image image = canvas.image();
    int edgePixels = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Rgba8 p = image.at(x, y);
            // Fully clear pixels are skipped, since their colour bytes are not part of this check.
            if (p.a == 0) continue;
            // Counts partly transparent pixels, which come from shape edges and from the fading
            // gradient. The final check on this count keeps the test from passing on a picture
            // without any.
            edgePixels += p.a < 255;
            // The expected alpha is taken from the pixel itself, so only the colour is tested, and
            // exactly.
            EXPECT_EQ(p, (engine::Rgba8{255, 255, 255, p.a})) << x << "," << y;
        }
    EXPECT_GT(edgePixels, 50);
}

TEST(PaintFills, GradientsGiveTheirColoursAtKnownPoints) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    // The position along a gradient is measured at the pixel centre. From 0.5 to 100.5, pixel 25
    // has its centre at 25.5, so t = 0.25 and red to blue gives 191, 0, 64. In the elliptical
    // case, pixel row 55 lies 5 below the centre with a vertical radius of 10, so t = 0.5.
    struct Case {
        const char* name;
        Paint paint;
        int x, y;
        engine::Rgba8 expected;
    };
    // Pixel x has its centre at x + 0.5.
    const Case cases[] = {
        {"linear start", linear({0.5f, 0}, {100.5f, 0}, evenStops({red, blue})), 0, 5, {255, 0, 0, 255}},
        {"linear middle", linear({0.5f, 0}, {100.5f, 0}, evenStops({red, blue})), 50, 5, {128, 0, 128, 255}},
        {"linear end", linear({0.5f, 0}, {100.5f, 0}, evenStops({red, blue})), 100, 5, {0, 0, 255, 255}},
        {"linear holds before its start", linear({50.5f, 0}, {100.5f, 0}, evenStops({red, blue})), 10, 5, {255, 0, 0, 255}},
        {"linear runs across its axis unchanged", linear({0.5f, 0.5f}, {0.5f, 100.5f}, evenStops({red, blue})), 90, 25,
         {191, 0, 64, 255}},
        {"three stops, middle", linear({0.5f, 0}, {100.5f, 0}, evenStops({red, green, blue})), 50, 5, {0, 255, 0, 255}},
        {"three stops, between", linear({0.5f, 0}, {100.5f, 0}, evenStops({red, green, blue})), 75, 5, {0, 128, 128, 255}},
        {"unsorted stops are sorted", linear({0.5f, 0}, {100.5f, 0}, {{1, blue}, {0, red}}), 25, 5, {191, 0, 64, 255}},
        {"linear of no length shows its last colour", linear({20, 20}, {20, 20}, evenStops({red, blue})), 3, 3,
         {0, 0, 255, 255}},
        {"radial centre", radial({50.5f, 50.5f}, 40, evenStops({red, blue})), 50, 50, {255, 0, 0, 255}},
        {"radial halfway", radial({50.5f, 50.5f}, 40, evenStops({red, blue})), 70, 50, {128, 0, 128, 255}},
        {"radial beyond its radius", radial({50.5f, 50.5f}, 40, evenStops({red, blue})), 50, 95, {0, 0, 255, 255}},
        {"radial of no size shows its last colour", radial({50.5f, 50.5f}, 0, evenStops({red, blue})), 50, 50,
         {0, 0, 255, 255}},
        {"a stop without an offset counts as the start",
         linear({0.5f, 0}, {100.5f, 0}, {{1, blue}, {std::numeric_limits<float>::quiet_NaN(), red}}), 25, 5,
         {191, 0, 64, 255}},
        {"elliptical radial", RadialGradient{{50.5f, 50.5f}, {40, 10}, evenStops({red, blue})}, 50, 55, {128, 0, 128, 255}},
        {"fade to transparent keeps the colour", linear({0.5f, 0}, {100.5f, 0}, evenStops({red, red.withAlpha(0)})), 50, 5,
         {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The side of 101 gives pixel 100 a centre at 100.5, exactly the end of the longest
        // gradients.
        engine::Image image(101, 101);
        // Full coverage over a clear image leaves the paint as the only influence on the pixel.
        fill(image, Mask({0, 0, 101, 101}, 1.0f), c.paint);
        EXPECT_TRUE(nearPixel(image.at(c.x, c.y), c.expected, 2));
    }
}

TEST(PaintFills, StopsMixWithPremultipliedAlpha) {
    const Color mid = sampleStops(evenStops({Color::white(), Color::clear()}), 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 1.0f);  // not grey: the transparent black stop carries no colour
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // Sampled halfway: alpha is (1 + 0.5) / 2 = 0.75 and premultiplied red is 0.5, so straight red
    // is 0.5 / 0.75 = 2/3.
    const Color quarter = sampleStops({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0.5f}}}, 0.5f);
    EXPECT_NEAR(quarter.r, 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(quarter.a, 0.75f, 1e-5);
    EXPECT_THROW(sampleStops({}, 0.5f), std::invalid_argument);
    engine::Image image(4, 4);
    // An empty stop list must also be refused when it arrives through a fill.
    EXPECT_THROW(fill(image, Mask({0, 0, 4, 4}, 1.0f), linear({0, 0}, {4, 0}, {})), std::invalid_argument);
}

TEST(PaintFills, FillHonoursCoverageOpacityAndTheImageEdge) {
    engine::Image image(10, 10, {0, 0, 255, 255});
    // The mask spans pixels -5 to 4 on both axes, so (4, 4) is its last pixel and (5, 5) must stay
    // untouched.
    Mask mask({-5, -5, 10, 10}, 0.5f);  // hangs over the top-left corner
    fill(image, mask, Color{1, 0, 0, 1}, 0.5f);
    // Coverage and opacity multiply: 0.5 * 0.5 = 0.25 red over blue gives 64 red and 191 blue.
    EXPECT_TRUE(nearPixel(image.at(0, 0), {64, 0, 191, 255}));
    EXPECT_EQ(image.at(5, 5), (engine::Rgba8{0, 0, 255, 255}));
}

}  // namespace
