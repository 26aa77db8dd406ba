/*
 * Checks the rich text parser, which turns a marked-up string into runs of text that share a
 * style, and the colour parser for the values such tags carry. A table pairs each source with the
 * runs expected from parseRichText. A tag takes effect only when it is well formed and properly
 * closed; otherwise its characters come out as ordinary text.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::TextRun;
using engine::TextStyle;

TextStyle coloured(Color c) { return {c, false, false, 0}; }

TEST(UiRichTextTest, TagsSplitTextIntoStyledRuns) {
    const Color red = Color::rgb8(255, 0, 0), blue = Color::rgb8(0, 0, 255), yellow = Color::rgb8(255, 255, 0);
    struct Case {
        const char* source;
        std::vector<TextRun> runs;
    };
    const TextStyle plain{};
    // An empty colour and a size of 0 mean that no tag has set them.
    const TextStyle bold{std::nullopt, true, false, 0};
    const TextStyle italic{std::nullopt, false, true, 0};
    // Neighbouring runs of equal style merge, so grey and gray together give the single run "xy".
    // A closing tag must match the innermost open one: a bold closed inside an open colour stays
    // as text within the coloured run, and its opening tag, left without a partner, becomes text
    // too.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", plain}}},
        {"a<color=red>b</color>c", {{"a", plain}, {"b", coloured(red)}, {"c", plain}}},
        {"<color=#00ff0080>x</color>", {{"x", coloured(Color::rgb8(0, 255, 0, 128))}}},
        {"<color=#FFFF00>x</color>", {{"x", coloured(yellow)}}},
        {"<COLOR=Red>x</COLOR>", {{"x", coloured(red)}}},
        {"<color=\"yellow\">x</color>", {{"x", coloured(yellow)}}},
        {"<color=grey>x</color><color=gray>y</color>", {{"xy", coloured(Color::rgb8(128, 128, 128))}}},
        {"<color=red>a<color=blue>b</color>c</color>", {{"a", coloured(red)}, {"b", coloured(blue)}, {"c", coloured(red)}}},
        {"<b>bold</b> <i>it</i>", {{"bold", bold}, {" ", plain}, {"it", italic}}},
        {"<size=40>big</size>", {{"big", {std::nullopt, false, false, 40}}}},
        {"<b><color=red>x</color></b>", {{"x", {red, true, false, 0}}}},
        // Malformed tags stay as text.
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", plain}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", plain}}},
        {"<color=#-1ffff>x</color>", {{"<color=#-1ffff>x</color>", plain}}},
        {"<color>x</color>", {{"<color>x</color>", plain}}},
        {"<color=red>unclosed", {{"<color=red>unclosed", plain}}},
        {"stray</b>", {{"stray</b>", plain}}},
        {"<b=1>x</b>", {{"<b=1>x</b>", plain}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>", plain}}},
        {"<b><color=red>x</b></color>", {{"<b>", plain}, {"x</b>", coloured(red)}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", plain}}},
        {"<<b>x</b>", {{"<", plain}, {"x", bold}}},
        {"<b>x", {{"<b>x", plain}}},
        {"tail <", {{"tail <", plain}}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::parseRichText(c.source), c.runs) << c.source;
}

TEST(UiRichTextTest, ColourValues) {
    EXPECT_EQ(engine::parseColorValue("orange"), Color::rgb8(255, 165, 0));
    EXPECT_EQ(engine::parseColorValue("#0a0B0c"), Color::rgb8(10, 11, 12));
    // The eight-digit form ends in alpha: 0x33 is 51.
    EXPECT_EQ(engine::parseColorValue("#0a0b0c33"), Color::rgb8(10, 11, 12, 51));
    // The length is right but g is no hex digit, so the whole value is refused.
    EXPECT_EQ(engine::parseColorValue("#0a0b0g"), std::nullopt);
    EXPECT_EQ(engine::parseColorValue("#fff"), std::nullopt);
    EXPECT_EQ(engine::parseColorValue(""), std::nullopt);
}

}  // namespace
