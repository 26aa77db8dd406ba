#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/art/AppIcon.h"

namespace {

using content::art::drawAppIcon;

// Every size keeps the picture whole: a rounded tile with clear corners, an opaque middle, and
// the red ball and the cannon in their places, down to the smallest size that drops the details.
TEST(AppIcon, EverySizeIsTheWholeTile) {
    for (const int size : {content::art::kAppIconMinSize, 24, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const engine::Image icon = drawAppIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.at(0, 0).a, 0);
        EXPECT_EQ(icon.at(size - 1, size - 1).a, 0);
        EXPECT_EQ(icon.at(size / 2, size / 2).a, 255);
        const engine::Rgba8 ball = icon.at(size * 160 / 256, size * 98 / 256);
        EXPECT_GT(ball.r, ball.g + 60) << "the ball is red";
        const engine::Rgba8 cart = icon.at(size * 170 / 256, size * 200 / 256);
        EXPECT_GT(cart.b, cart.r + 60) << "the cannon's cart is blue";
    }
}

TEST(AppIcon, DrawingIsRepeatable) {
    const engine::Image first = drawAppIcon(48), second = drawAppIcon(48);
    EXPECT_TRUE(std::equal(first.data(), first.data() + 48 * 48, second.data()));
}

TEST(AppIcon, RefusesSizesOutOfRange) {
    for (const int size : {0, -4, content::art::kAppIconMinSize - 1, content::art::kAppIconMaxSize + 1})
        EXPECT_THROW(drawAppIcon(size), std::invalid_argument) << size;
}

}  // namespace
