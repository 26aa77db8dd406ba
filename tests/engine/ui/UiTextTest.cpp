/*
 * Checks how a Text component breaks, sizes, colours and places its glyphs, mostly against the
 * font's own measurements instead of fixed numbers. label() hangs a Text under the canvas made in
 * SetUp; a test then changes the component's fields, asks for layout(), geometry() or a size, and
 * expects the answer to reflect the latest fields. On the default screen one canvas unit is one
 * pixel, so Font::measure can be compared with canvas widths directly.
 */
#include "engine/render/RenderSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Text;
using engine::UiBuilder;
using engine::Vec2;
using ui_test::UiTest;

class UiTextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(font()) << "the DejaVu fonts are a build dependency";
        canvas = std::make_unique<UiBuilder>(UiBuilder::canvas("Canvas"));
    }
    Text& label(const std::string& content, Vec2 size, int fontSize = 40) {
        return canvas->child("Label").size(size).text(content, font(), fontSize).get<Text>();
    }
    static std::string lineText(const engine::LaidLine& line) {
        std::string s;
        for (const auto& r : line.runs) s += r.text;
        return s;
    }
    std::unique_ptr<UiBuilder> canvas;
};

TEST_F(UiTextTest, WrapsAtSpacesWithinTheRectWidth) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    Text& t = label(sentence, {300, 600});
    const engine::TextLayout& l = t.layout();
    ASSERT_GT(l.lines.size(), 2u);
    std::string joined;
    for (const auto& line : l.lines) {
        EXPECT_LE(line.width, 300.0f) << lineText(line);
        EXPECT_NE(lineText(line).front(), ' ');
        // The space at which a line was broken belongs to neither line, so one is put back between
        // them. The sentence then matches only if no character was lost or doubled.
        joined += (joined.empty() ? "" : " ") + lineText(line);
    }
    EXPECT_EQ(joined, sentence);
    EXPECT_FALSE(l.brokeWords);
    // Each line holds as much as fits: the next line's first word would not.
    for (std::size_t i = 0; i + 1 < l.lines.size(); ++i) {
        const std::string next = lineText(l.lines[i + 1]);
        // When the next line is a single word, find() returns npos and substr() takes it whole.
        const std::string longer = lineText(l.lines[i]) + " " + next.substr(0, next.find(' '));
        EXPECT_GT(font()->measure(longer, 40).width, 300) << longer;
    }

    t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    EXPECT_EQ(t.layout().lines.size(), 1u);
    EXPECT_NEAR(t.preferredWidth(), static_cast<float>(font()->measure(sentence, 40).width), 1.0f);
}

TEST_F(UiTextTest, CutsWordsLongerThanALineBetweenCharacters) {
    const std::string word = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x84\xC3\x96";  // ends in two two-byte letters
    Text& t = label(word, {100, 2000});
    const engine::TextLayout& l = t.layout();
    EXPECT_TRUE(l.brokeWords);
    ASSERT_GT(l.lines.size(), 3u);
    std::string joined;
    for (const auto& line : l.lines) joined += lineText(line);
    EXPECT_EQ(joined, word);

    t.rectTransform().setSizeDelta({0, 2000});  // no room at all: one character a line, and it ends
    // 26 plain letters and two of two bytes make 28 characters in 30 bytes, so cutting by bytes
    // would give another count.
    EXPECT_EQ(t.layout().lines.size(), 28u);
}

TEST_F(UiTextTest, TruncateShowsOnlyWholeLinesThatFit) {
    // The height of 0 does not keep layout() from producing lines; the height only matters to
    // visibleLineCount().
    Text& t = label("one\ntwo\nthree", {400, 0});
    const float line = t.layout().lines.front().height;
    ASSERT_GT(line, 0.0f);
    struct Case {
        float height;
        engine::VerticalWrapMode mode;
        int shown;
    };
    // Half a line's height shows nothing, one and a half shows one line, and exactly three shows
    // all three. With Overflow the height hides nothing.
    for (const Case c : {Case{line * 0.5f, engine::VerticalWrapMode::Truncate, 0},
                         Case{line * 1.5f, engine::VerticalWrapMode::Truncate, 1},
                         Case{line * 3.0f, engine::VerticalWrapMode::Truncate, 3},
                         Case{line * 0.5f, engine::VerticalWrapMode::Overflow, 3}}) {
        t.rectTransform().setSizeDelta({400, c.height});
        t.verticalOverflow = c.mode;
        EXPECT_EQ(t.visibleLineCount(), c.shown) << c.height;
    }
}

TEST_F(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
    Text& t = label("12345", {200, 100});
    // Keeps the digits on one line, so that fitsAt(), which measures a single line, asks the same
    // question as the search for the size.
    t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 10;
    t.resizeTextMaxSize = 300;
    const int chosen = t.fontSizeUsed();
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 300);
    auto fitsAt = [&](int size) {
        const auto m = font()->measure("12345", size);
        return m.width <= 200.5f && m.height <= 100.5f;
    };
    EXPECT_TRUE(fitsAt(chosen));
    // Failing at the next size up shows that the choice is the largest and not merely one that
    // fits.
    EXPECT_FALSE(fitsAt(chosen + 1));

    t.text = "1";
    t.resizeTextMaxSize = 30;
    EXPECT_EQ(t.fontSizeUsed(), 30);  // fits at the maximum
    t.text = "a long sentence that cannot possibly fit";
    t.rectTransform().setSizeDelta({20, 5});
    EXPECT_EQ(t.fontSizeUsed(), 10);  // nothing fits: the minimum
}

TEST_F(UiTextTest, GlyphsRasteriseAtTheCanvasScale) {
    Text& t = label("Hello", {600, 200});
    const float atOne = t.preferredWidth();
    restart();
    engine::Screen::setSize(1440, 2560);
    canvas = std::make_unique<UiBuilder>(UiBuilder::canvas("Canvas"));
    Text& big = label("Hello", {600, 200});
    // The screen is twice the reference size both ways, which gives a scale of 2, so font size 40
    // is drawn at 80 pixels.
    EXPECT_EQ(big.layout().lines.front().runs.front().pixelSize, 80);
    EXPECT_NEAR(big.preferredWidth(), atOne, 1.0f);  // the same canvas size, sharper
}

TEST_F(UiTextTest, RunsTakeTheirTagColourAndTheTextsAlpha) {
    Text& t = label("<color=red>A</color>B", {400, 100});
    t.color = {0.0f, 0.0f, 1.0f, 0.5f};
    const engine::UiGeometry& g = t.geometry();
    ASSERT_EQ(g.size(), 2u);
    // The tag replaces red, green and blue while alpha comes from the component, so A is red at
    // 0.5 and the untagged B keeps the component's blue.
    EXPECT_EQ(g[0].vertices.front().color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(g[1].vertices.front().color, (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_LT(g[0].vertices.front().position.x, g[1].vertices.front().position.x);

    t.text = "<size=80>A</size>B";
    EXPECT_EQ(t.layout().lines.front().runs.front().pixelSize, 80);
    // The tallest run sets the line's height, here the 80 of A over the 40 of B.
    EXPECT_NEAR(t.layout().lines.front().height, static_cast<float>(font()->lineHeight(80)), 0.5f);
    t.supportRichText = false;
    // Without wrapping, the literal tags and letters all stay on the first line, the only one
    // compared.
    t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    EXPECT_EQ(lineText(t.layout().lines.front()), "<size=80>A</size>B");
}

TEST_F(UiTextTest, AlignmentPlacesTheBlockInTheRect) {
    Text& t = label("Hi", {400, 200});
    struct Case {
        engine::TextAnchor anchor;
        float x;  // where the glyphs' middle should be, relative to the rect's centre
        float y;
    };
    const float w = static_cast<float>(font()->measure("Hi", 40).width);
    const float h = static_cast<float>(font()->lineHeight(40));
    // The rect reaches from -200 to 200 and from -100 to 100 about its centre. A word 40 wide set
    // UpperLeft thus has its middle at x = -200 + 20 = -180.
    for (const Case c : {Case{engine::TextAnchor::MiddleCenter, 0, 0}, Case{engine::TextAnchor::UpperLeft, -200 + w / 2, 100 - h / 2},
                         Case{engine::TextAnchor::LowerRight, 200 - w / 2, -100 + h / 2}}) {
        t.alignment = c.anchor;
        const engine::UiGeometry& g = t.geometry();
        ASSERT_EQ(g.size(), 1u);
        Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
        for (const auto& v : g[0].vertices)
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)},
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        const Vec2 mid = (lo + hi) * 0.5f;
        EXPECT_NEAR(mid.x, c.x, 2.0f) << static_cast<int>(c.anchor);
        // Glyphs need not be centred within the line's height, so y gets a looser limit that grows
        // with the font.
        EXPECT_NEAR(mid.y, c.y, h * 0.15f) << static_cast<int>(c.anchor);
    }
}

}  // namespace
