/*
 * Checks the colour helpers: reading and writing hex text, converting to and from HSV, and the
 * adjustments built on mixing and hue. Tables of inputs run through both directions of a
 * conversion where there are two, so that the pair must agree. The adjustment tests also watch
 * that alpha survives.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/kit/paint/Palette.h"

namespace {

using namespace content::kit::paint;

// The default tolerance is below one byte step (1/255 is about 0.0039), so a channel that is off
// by a single step fails.
void expectColorNear(Color actual, Color expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(PaintPalette, ParsesEveryHexForm) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms double each digit: fc0 reads as ff, cc, 00, and a fourth digit 8 becomes alpha
    // 0x88.
    const Case cases[] = {
        {"#ffcc00", Color::rgb8(255, 204, 0)},  {"ffcc00", Color::rgb8(255, 204, 0)},
        {"#FFCC00", Color::rgb8(255, 204, 0)},  {"#fc0", Color::rgb8(255, 204, 0)},
        {"#fc08", Color::rgb8(255, 204, 0, 0x88)}, {"#11223344", Color::rgb8(0x11, 0x22, 0x33, 0x44)},
        {"#000", Color::black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseHex(c.text);
        ASSERT_TRUE(parsed.has_value());
        expectColorNear(*parsed, c.expected);
        // The same text goes through both entry points: one returns an optional, the other throws
        // on bad input.
        expectColorNear(hex(c.text), c.expected);
    }
    static_assert(hex("#ff0000") == Color::rgb8(255, 0, 0), "usable in constant expressions");
}

TEST(PaintPalette, RejectsMalformedHexWithAClearMessage) {
    for (const char* text : {"", "#", "#ff", "#ffcc0", "#ggcc00", "#ffcc00f", "ffcc00 ", "#ff cc00", "##fc0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseHex(text).has_value());
        try {
            hex(text);
            // Reached only if the call returns. An exception of another type passes the handler
            // below and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            // The message must quote the rejected text, so the faulty literal can be found from
            // it.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(PaintPalette, FormatsHexThatParsesBack) {
    EXPECT_EQ(toHex(Color::rgb8(255, 204, 0, 128)), "#ffcc0080");
    EXPECT_EQ(toHex({2.0f, -1.0f, 0.5f, 1.0f}), "#ff0080ff");  // out-of-range channels clamp
    expectColorNear(hex(toHex(Color::rgb8(12, 34, 56, 78))), Color::rgb8(12, 34, 56, 78));
}

TEST(PaintPalette, ConvertsHsvBothWays) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // In the last case the maximum is 0.4 and the minimum 0.2, so saturation is 0.2 / 0.4 = 0.5.
    // Green leads, so hue is 60 * (2 + (0.3 - 0.2) / 0.2) = 150. Grey has no hue and is expected
    // to report 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},          {{0, 1, 0, 1}, {120, 1, 1, 1}},
        {{0, 0, 1, 0.5f}, {240, 1, 1, 0.5f}},  {{1, 1, 0, 1}, {60, 1, 1, 1}},
        {{1, 0, 1, 1}, {300, 1, 1, 1}},        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {{0.2f, 0.4f, 0.3f, 1}, {150, 0.5f, 0.4f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toHex(c.rgb));
        const Hsv h = toHsv(c.rgb);
        EXPECT_NEAR(h.h, c.hsv.h, 0.01f);
        EXPECT_NEAR(h.s, c.hsv.s, 1e-4f);
        EXPECT_NEAR(h.v, c.hsv.v, 1e-4f);
        EXPECT_EQ(h.a, c.hsv.a);
        expectColorNear(fromHsv(c.hsv), c.rgb);
    }
    // 480 - 360 = 120 is green, and -120 + 360 = 240 is blue.
    expectColorNear(hsv(480, 1, 1), {0, 1, 0, 1});   // hues wrap
    expectColorNear(hsv(-120, 1, 1), {0, 0, 1, 1});
}

TEST(PaintPalette, MixesLightensDarkensAndTurnsHues) {
    const Color orange = hex("#ff8000").withAlpha(0.5f);
    expectColorNear(mix(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1});
    expectColorNear(mix(Color::black(), Color::white(), 3.0f), Color::white());  // t is clamped
    expectColorNear(lighten(orange, 1.0f), Color::white().withAlpha(0.5f));
    // Green starts at 128 / 255 = 0.502; half of the way to white gives 0.502 + 0.498 / 2 = 0.751.
    expectColorNear(lighten(orange, 0.5f), {1.0f, 0.751f, 0.5f, 0.5f});
    expectColorNear(darken(orange, 0.5f), {0.5f, 0.251f, 0.0f, 0.5f});
    expectColorNear(shiftHue(Color{1, 0, 0, 1}, 120), {0, 1, 0, 1});
    expectColorNear(saturate(Color{1, 0.5f, 0.5f, 1}, -1.0f), {1, 1, 1, 1});

    const Hsv base = toHsv(orange), shaded = toHsv(shade(orange, 0.5f, -10.0f));
    EXPECT_LT(shaded.v, base.v);
    EXPECT_GE(shaded.s, base.s);
    // The hue turn scales with the amount: 0.5 of -10 degrees is -5.
    EXPECT_NEAR(shaded.h, base.h - 5.0f, 0.5f);
    EXPECT_EQ(shade(orange, 0.5f).a, orange.a);
}

}  // namespace
