/*
 * Checks the drawing surface as a whole: its size limits, strokes, the layer stack, and the
 * textures and sprites made from it. Drawing goes to the top layer, and popping composites that
 * layer onto the one below. Tests therefore read either the current layer or the flattened image,
 * depending on whether layers are still open. Probes sit clear of soft edges unless the edge
 * itself is being tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PaintTestHelpers.h"

namespace {

using namespace content::kit::paint;
using paint_test::nearPixel;

const Color kRed{1, 0, 0, 1};

TEST(PaintPicture, RefusesSizesItCannotHold) {
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 10}, {Picture::kMaxSize + 1, 1}}) {
        EXPECT_THROW(Picture(w, h), std::invalid_argument) << w << "x" << h;
    }
    EXPECT_NO_THROW(Picture(1, 1));
}

// The circle has radius 20 and the stroke is 8 wide, so a centred one covers radii 16 to 24.
// Alignment moves that band wholly inside or outside the outline.
TEST(PaintPicture, StrokesLieWhereTheyAreAligned) {
    struct Case {
        Align align;
        float inner, outer;  // radii the stroke covers
    };
    for (const Case& c : {Case{Align::Center, 16, 24}, Case{Align::Inside, 12, 20}, Case{Align::Outside, 20, 28}}) {
        Picture canvas(64, 64);
        canvas.stroke(Shape::circle({32, 32}, 20), 8, kRed, c.align);
        const engine::Image& image = canvas.layer().image;
        // For the centred stroke the three probes are at x = 46, 52 and 57. Their centres lie
        // 14.5, 20.5 and 25.5 from the middle, so no probe touches an antialiased edge.
        EXPECT_EQ(image.at(32 + static_cast<int>(c.inner) - 2, 32).a, 0);
        EXPECT_EQ(image.at(32 + static_cast<int>((c.inner + c.outer) / 2), 32).a, 255);
        EXPECT_EQ(image.at(32 + static_cast<int>(c.outer) + 1, 32).a, 0);
    }
}

TEST(PaintPicture, LayersCompositeWithTheirOpacity) {
    Picture canvas(8, 8);
    canvas.fill(Shape::rect(canvas.box()), Color{0, 0, 1, 1});
    canvas.pushLayer(0.5f);
    canvas.fill(Shape::rect(canvas.box()), kRed);
    EXPECT_EQ(canvas.layerCount(), 2);
    EXPECT_TRUE(nearPixel(canvas.image().at(4, 4), {128, 0, 128, 255}));  // open layers show in the image
    // Flattening for the image must leave the open layer on the stack.
    EXPECT_EQ(canvas.layerCount(), 2);
    canvas.popLayer();
    EXPECT_EQ(canvas.layerCount(), 1);
    // After the pop the blend is in the bottom layer itself: half red over blue.
    EXPECT_TRUE(nearPixel(canvas.layer().image.at(4, 4), {128, 0, 128, 255}));
    // The bottom layer is not poppable, so one pop too many is a logic error.
    EXPECT_THROW(canvas.popLayer(), std::logic_error);
}

TEST(PaintPicture, ClippedLayerShowsOnlyInsideTheClip) {
    Picture canvas(64, 64);
    const Mask disc = canvas.mask(Shape::circle({32.5f, 32.5f}, 10));
    canvas.clipped(disc, [&] { canvas.fill(Shape::rect(canvas.box()), kRed); });
    const engine::Image& image = canvas.layer().image;
    EXPECT_EQ(image.at(32, 32), (engine::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.at(5, 5).a, 0);
    EXPECT_EQ(image.at(50, 32).a, 0);
    // Pixel 42 has its centre at 42.5, exactly 10 from the disc's centre, so the rim halves its
    // coverage: 128 of 255.
    EXPECT_NEAR(image.at(42, 32).a, 128, 2);  // the clip's soft edge carries over
    EXPECT_EQ(image.at(42, 32).r, 255);
}

TEST(PaintPicture, AGroupThatFailsIsDroppedNotComposited) {
    Picture canvas(8, 8);
    // The exception has to reach the caller, and the layer opened for the group must be gone by
    // then.
    EXPECT_THROW(canvas.inLayer(1.0f,
                                [&] {
                                    canvas.fill(Shape::rect(canvas.box()), kRed);
                                    throw std::runtime_error("drawing failed");
                                }),
                 std::runtime_error);
    EXPECT_EQ(canvas.layerCount(), 1);
    EXPECT_EQ(canvas.image().at(4, 4).a, 0);
    // A group that returns with an extra layer still open is refused, since the stack would no
    // longer match.
    EXPECT_THROW(canvas.inLayer(1.0f, [&] { canvas.pushLayer(); }), std::logic_error);
}

// Clear pixels beside the shape take its colour while their alpha stays 0. Filtered sampling at an
// edge then mixes in that colour instead of black.
TEST(PaintPicture, TexturesCarryEdgeColoursIntoTransparentPixels) {
    Picture canvas(32, 32);
    canvas.fill(Shape::rect({8, 8, 24, 24}), Color{1, 0.5f, 0, 1});
    const auto texture = canvas.texture("Tests/Art/Bled");
    const engine::Image& image = texture->image();
    EXPECT_EQ(image.at(7, 16), (engine::Rgba8{255, 128, 0, 0}));  // beside the edge
    // The square's corner pixel is (8, 8), so (6, 6) can only get its colour by way of (7, 7) or
    // its neighbours.
    EXPECT_EQ(image.at(6, 6), (engine::Rgba8{255, 128, 0, 0}));   // two steps out, diagonally
    EXPECT_EQ(image.at(2, 16), (engine::Rgba8{0, 0, 0, 0}));      // far away, untouched
    EXPECT_EQ(image.at(16, 16), (engine::Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(canvas.image().at(7, 16), (engine::Rgba8{0, 0, 0, 0}));  // the picture itself is exact
}

TEST(PaintPicture, MakesSpritesWithPivotScaleAndBorders) {
    Picture canvas(40, 20);
    canvas.fill(Shape::roundedRect(canvas.box(), 6), kRed);
    const auto sprite = canvas.sprite("Tests/Art/Panel",
                                      {.pivot = {0.5f, 0.0f}, .pixelsPerUnit = 20, .border = uniformBorder(8), .smooth = false});
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->name, "Tests/Art/Panel");
    EXPECT_EQ(sprite->texture->name(), "Tests/Art/Panel");
    EXPECT_FALSE(sprite->texture->smooth());
    EXPECT_EQ(sprite->rect, (engine::RectInt{0, 0, 40, 20}));
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.0f}));
    // 40 pixels at 20 pixels per unit make 2 units.
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 2.0f);
    EXPECT_FLOAT_EQ(sprite->border.left, 8);
    EXPECT_FLOAT_EQ(sprite->border.top, 8);
    EXPECT_EQ(sprite->texture->image().at(20, 10), (engine::Rgba8{255, 0, 0, 255}));

    // The scale is a divisor for the world size, so zero and negative values are refused.
    EXPECT_THROW(canvas.sprite("x", {.pixelsPerUnit = 0}), std::invalid_argument);
    EXPECT_THROW(canvas.sprite("x", {.pixelsPerUnit = -5}), std::invalid_argument);
    EXPECT_THROW(canvas.sprite("x", {.border = uniformBorder(11)}), std::invalid_argument);  // 22 > 20 high
    EXPECT_THROW(canvas.sprite("x", {.border = {-1, 0, 0, 0}}), std::invalid_argument);
}

}  // namespace
