/*
 * Checks the cache of tinted and scaled copies that stand in for a texture when it is drawn. A
 * copy is looked up by texture, size, tint colour and pixel layout, and made when there is none
 * yet. The test runs as one sequence on one cache, so the later counts depend on the earlier
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/TintedPictures.h"

namespace {

using engine::Image;

/// Scaling fills with a marker colour, so a copy shows which way it was made.
Image marked(const engine::Texture&, const engine::RectInt&, int width, int height) {
    return Image(width, height, {10, 20, 30, 255});
}

TEST(TintedPictures, KeepsOneCopyPerTintAndSizeWithinItsBudget) {
    const engine::PixelTarget layout;
    const std::size_t oneCopy = 4 * 4 * sizeof(engine::TintedPicture::Tile);  // a 16 x 16 picture
    engine::TintedPictures copies(marked, 3 * oneCopy);
    auto texture = std::make_shared<engine::Texture>(Image(16, 16, {200, 100, 50, 255}), "plain", false);

    const std::uint32_t red = copies.get(*texture, {255, 0, 0, 255}, layout).at(5, 5);
    const std::uint32_t blue = copies.get(*texture, {0, 0, 255, 9}, layout).at(5, 5);
    // 200 * 255 / 255 stays 200, or 0xC8, in the low byte, while green and blue drop to 0.
    EXPECT_EQ(red, 0xFF0000C8u) << "red tint, premultiplied, alpha in the top byte";
    EXPECT_EQ(blue, 0xFF320000u) << "the tint's alpha is left for drawing";
    EXPECT_EQ(copies.get(*texture, {255, 0, 0, 40}, layout).at(5, 5), red) << "a fade reuses the copy";
    EXPECT_EQ(copies.size(), 2u);

    const engine::TintedPicture& scaled = copies.get(*texture, {0, 0, 16, 16}, 8, 8, {255, 255, 255, 255}, layout);
    EXPECT_EQ(scaled.width, 8);
    EXPECT_EQ(scaled.at(3, 3), 0xFF1E140Au) << "a size of its own is scaled";
    engine::PixelTarget bgr;
    bgr.red = 2, bgr.blue = 0;
    // Three full copies and an 8 x 8 one, a quarter of their size, would need 3.25 copies' room.
    // Blue was used longest ago, since the fade touched red again, so it goes and three entries
    // remain.
    EXPECT_EQ(copies.get(*texture, {255, 0, 0, 255}, bgr).at(5, 5), 0xFFC80000u) << "each layout its own copy";
    EXPECT_LE(copies.bytes(), 3 * oneCopy) << "the least recently used went";
    EXPECT_EQ(copies.size(), 3u);

    const engine::RectInt whole{0, 0, 16, 16};
    EXPECT_EQ(copies.scaledIfSteady(*texture, whole, 9, 9, {255, 255, 255, 255}, layout), nullptr) << "a new size";
    // The size differs from the 9 x 9 asked for just before, so it is not steady yet; only the
    // repeated 10 x 10 below gets a copy.
    EXPECT_EQ(copies.scaledIfSteady(*texture, whole, 10, 10, {255, 255, 255, 255}, layout), nullptr) << "a changing one";
    const engine::TintedPicture* steady = copies.scaledIfSteady(*texture, whole, 10, 10, {255, 255, 255, 255}, layout);
    ASSERT_NE(steady, nullptr) << "a size that holds is scaled";
    EXPECT_EQ(steady->width, 10);

    texture.reset();
    auto other = std::make_shared<engine::Texture>(Image(4, 4, {1, 2, 3, 255}), "other", false);
    // The copies of the destroyed texture are gone by the end of this call, which leaves just the
    // new one.
    copies.get(*other, {255, 255, 255, 255}, layout);
    EXPECT_EQ(copies.size(), 1u) << "the copies of a picture that is gone go with it";
}

}  // namespace
