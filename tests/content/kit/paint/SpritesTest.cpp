#include <gtest/gtest.h>

#include "PaintTestHelpers.h"
#include "content/kit/paint/Sprites.h"
#include "engine/resources/Resources.h"

namespace {

using namespace content::kit::paint;

TEST(PaintSprites, DrawsOnFirstLoadOnlyAndCaches) {
    int built = 0;
    registerSprite("Tests/Art/Counted", [&built] {
        ++built;
        Picture canvas(4, 4);
        return canvas.sprite("Tests/Art/Counted");
    });
    EXPECT_EQ(built, 0);
    const auto first = sprite("Tests/Art/Counted");
    const auto second = sprite("Tests/Art/Counted");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(sprite("Tests/Art/Nothing here"), nullptr);
}

TEST(PaintSprites, RegistersDrawingsByCanvas) {
    int drawn = 0;
    registerSprite("Tests/Art/Dot", 16, 8, {.pivot = {0, 0}, .pixelsPerUnit = 8}, [&drawn](Picture& canvas) {
        ++drawn;
        canvas.fill(Shape::circle({8, 4}, 3), Color::white());
    });
    const auto dot = sprite("Tests/Art/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->name, "Tests/Art/Dot");
    EXPECT_EQ(dot->rect.w, 16);
    EXPECT_EQ(dot->pivot, (Vec2{0, 0}));
    EXPECT_EQ(dot->texture->image().at(8, 4).a, 255);
    EXPECT_EQ(dot->texture->image().at(0, 0).a, 0);
    sprite("Tests/Art/Dot");
    EXPECT_EQ(drawn, 1);

    // Registering again replaces the cached drawing.
    registerSprite("Tests/Art/Dot", 2, 2, {}, [](Picture&) {});
    EXPECT_EQ(sprite("Tests/Art/Dot")->rect.w, 2);
}

TEST(PaintSprites, BadDrawingsAreRefusedWhereTheyAreRegistered) {
    const auto nothing = [](Picture&) {};
    EXPECT_THROW(registerSprite("Tests/Art/Bad", 0, 8, {}, nothing), std::invalid_argument);
    EXPECT_THROW(registerSprite("Tests/Art/Bad", 8, 8, {.pixelsPerUnit = 0}, nothing), std::invalid_argument);
    EXPECT_THROW(registerSprite("Tests/Art/Bad", 8, 8, {.border = uniformBorder(5)}, nothing), std::invalid_argument);
    EXPECT_FALSE(engine::Resources<engine::Sprite>::has("Tests/Art/Bad"));
}

}  // namespace
