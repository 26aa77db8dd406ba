/*
 * Checks how a font bakes a line of text into a texture, with and without an outline, and how it
 * caches the results. One test compares the outlined picture texel by texel with the plain one and
 * asks for it again with changed styles; the other fills the cache until its oldest line is
 * dropped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Font.h"

namespace {

using engine::Image;
using engine::Rgba8;

std::shared_ptr<engine::Font> boldFont() {
    static std::shared_ptr<engine::Font> font = engine::Font::open(engine::Font::findSystemFont("DejaVuSans-Bold.ttf"));
    return font;
}

TEST(Font, AnOutlinedLineBakesFillAndOutlineIntoOnePictureCachedByTextAndStyle) {
    auto font = boldFont();
    ASSERT_TRUE(font);
    const Rgba8 fill{255, 255, 255, 255}, ink{31, 26, 46, 217};
    auto plain = font->line("I", 40);
    auto outlined = font->outlinedLine("I", 40, fill, {3, ink});
    ASSERT_TRUE(plain && outlined);
    // An outline of 3 texels is added on both sides, so each dimension grows by 6 and a plain
    // texel (x, y) lies at (x + 3, y + 3) in the baked picture.
    EXPECT_EQ(outlined->width(), plain->width() + 6);
    EXPECT_EQ(outlined->height(), plain->height() + 6);

    // Across the middle row: clear, then the outline, then the fill, symmetric about the stem.
    const Image& glyph = plain->image();
    const Image& baked = outlined->image();
    const int row = glyph.height() / 2;
    int stemLeft = 0;
    while (stemLeft < glyph.width() && glyph.at(stemLeft, row).a < 255) ++stemLeft;
    ASSERT_LT(stemLeft, glyph.width());
    const int centre = stemLeft + 2;
    EXPECT_EQ(baked.at(centre + 3, row + 3), fill) << "inside the stem";
    const Rgba8 edge = baked.at(stemLeft + 3 - 2, row + 3);  // two texels left of the stem, inside the outline
    // Alpha is zeroed on both sides so that only the colour is compared here.
    EXPECT_EQ((Rgba8{edge.r, edge.g, edge.b, 0}), (Rgba8{ink.r, ink.g, ink.b, 0}));
    EXPECT_GE(edge.a, ink.a) << "copies overlapping there cover at least as much as one";
    EXPECT_EQ(baked.at(0, 0).a, 0) << "the corner is clear";

    EXPECT_EQ(font->outlinedLine("I", 40, fill, {3, ink}), outlined) << "made once";
    EXPECT_NE(font->outlinedLine("I", 40, fill, {2, ink}), outlined);
    EXPECT_NE(font->outlinedLine("I", 40, {255, 0, 0, 255}, {3, ink}), outlined);
    EXPECT_EQ(font->outlinedLine("", 40, fill, {3, ink}), nullptr);
}

}  // namespace

namespace {

TEST(Font, TheLineCacheStaysWithinItsMemoryWhateverTheTextsShown) {
    auto font = boldFont();
    ASSERT_TRUE(font);
    // A weak pointer watches the texture without owning it, so it expires as soon as the cache
    // lets go; a shared pointer would keep the line alive and hide the eviction.
    const std::weak_ptr<const engine::Texture> first = font->line("0000000000", 200);
    ASSERT_FALSE(first.expired()) << "cached";
    for (int i = 1; i <= 9; ++i) font->line(std::string(10, static_cast<char>('0' + i)), 200);  // ~1.5 MB each
    EXPECT_TRUE(first.expired()) << "the oldest line made room";
    EXPECT_NE(font->line("9999999999", 200), nullptr);
}

}  // namespace
