/*
 * Checks sprites that are registered by name with a drawing callback and looked up later, counting
 * callback runs to prove when painting really happens. Lookup hands out a sprite whose size is
 * already known, reading its texture's image triggers the painting, and a disk cache can supply
 * the pixels instead. The registry, the log sink and the disk cache settings outlive a single
 * test, so each test registers names of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PaintTestHelpers.h"
#include "content/kit/paint/Sprites.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetCache.h"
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
    // Compares the handles, so the second lookup must give the same object and not an equal copy.
    EXPECT_EQ(first, second);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(sprite("Tests/Art/Nothing here"), nullptr);
}

TEST(PaintSprites, RegistersDrawingsByCanvas) {
    int drawn = 0;
    // The circle spans x 5 to 11 and y 1 to 7 on the 16 by 8 canvas, so pixel (8, 4) is solid and
    // the corner (0, 0) stays clear.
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

TEST(PaintSprites, ADrawingKnowsItsSizeAtOnceAndPaintsOnlyWhenItsPixelsAreAskedFor) {
    int drawn = 0;
    registerSprite("Tests/Art/Lazy", 12, 6, {}, [&drawn](Picture& canvas) {
        ++drawn;
        canvas.fill(Shape::circle({6, 3}, 2), Color::white());
    });
    const auto lazy = sprite("Tests/Art/Lazy");
    ASSERT_NE(lazy, nullptr);
    // With the default options 100 pixels make one unit, so 12 by 6 pixels give 0.12 by 0.06.
    EXPECT_EQ(lazy->worldSize(), (Vec2{0.12f, 0.06f}));
    // These two checks must come before image(), which is what sets off the painting.
    EXPECT_FALSE(lazy->texture->painted());
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(lazy->texture->image().at(6, 3).a, 255);
    EXPECT_EQ(drawn, 1);

    // A drawing that throws is logged and shows nothing, instead of failing the frame that draws it.
    std::vector<std::string> errors;
    // The lambda captures nothing and reaches the vector through the user pointer instead.
    engine::Log::setSink(
        [](engine::LogLevel level, std::string_view line, void* user) {
            if (level == engine::LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &errors);
    registerSprite("Tests/Art/Throws", 4, 4, {}, [](Picture&) { throw std::runtime_error("no such paint"); });
    const auto broken = sprite("Tests/Art/Throws");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->texture->image().at(1, 1).a, 0);
    // Detached before the local vector that the sink writes to goes out of scope.
    engine::Log::setSink(nullptr, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no such paint"), std::string::npos) << errors[0];
}

TEST(PaintSprites, ALaterRunReadsThePictureFromTheDiskCacheAndADamagedEntryIsDrawnAgain) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "sprite_cache";
    // Entries left by an earlier run would be read back, and the first drawing would then not be
    // counted.
    std::filesystem::remove_all(folder);
    engine::AssetCache::configure(folder, "test-content");
    int drawn = 0;
    // Each "run" registers the drawing afresh, as a new process does.
    auto nextRun = [&drawn] {
        // Registering again drops the sprite held in memory, so its pixels must come from disk or
        // be painted anew. The image is returned by value and outlives the next registration.
        registerSprite("Tests/Art/Cached", 10, 10, {}, [&drawn](Picture& canvas) {
            ++drawn;
            canvas.fill(Shape::circle({5, 5}, 3), Color{0.2f, 0.6f, 1.0f});
        });
        return sprite("Tests/Art/Cached")->texture->image();
    };
    const engine::Image first = nextRun();
    const engine::Image second = nextRun();
    EXPECT_EQ(drawn, 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(second.at(x, y), first.at(x, y)) << x << "," << y;

    // XOR with a non-zero value is sure to change the byte while the file keeps its length, so
    // only a check of the content can notice the damage.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-7, std::ios::end);
        const char byte = static_cast<char>(file.get());
        // Reading the byte moved the position on, so it is set back to overwrite that same byte.
        file.seekp(-7, std::ios::end);
        file.put(static_cast<char>(byte ^ 0x5a));
    }
    const engine::Image third = nextRun();
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(third.at(5, 5), first.at(5, 5));
    nextRun();
    EXPECT_EQ(drawn, 2);  // and kept again
    engine::AssetCache::configure({}, {});
    std::filesystem::remove_all(folder);
}

TEST(PaintSprites, BadDrawingsAreRefusedWhereTheyAreRegistered) {
    const auto nothing = [](Picture&) {};
    EXPECT_THROW(registerSprite("Tests/Art/Bad", 0, 8, {}, nothing), std::invalid_argument);
    EXPECT_THROW(registerSprite("Tests/Art/Bad", 8, 8, {.pixelsPerUnit = 0}, nothing), std::invalid_argument);
    // A border of 5 on both sides needs 10 pixels, more than the 8 there are.
    EXPECT_THROW(registerSprite("Tests/Art/Bad", 8, 8, {.border = uniformBorder(5)}, nothing), std::invalid_argument);
    EXPECT_FALSE(engine::Resources<engine::Sprite>::has("Tests/Art/Bad"));
}

}  // namespace
