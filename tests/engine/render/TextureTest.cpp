/*
 * Checks what a texture knows about its pixels, when it may drop them, and how a window uploads
 * one before it is drawn. Textures are built either from a given image or from a paint function,
 * and a counter in that function shows how often the pixels were really made. The upload test
 * follows one picture from the shared queue, through the start of a window's second frame, to the
 * pixels on a surface that the test owns.
 */
#include <SDL.h>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUploads.h"

namespace {

using engine::Image;
using engine::RectInt;
using engine::Texture;
using engine::TextureEdges;

/// A 6x6 clear picture with a red 2x2 square at (2, 2).
Image redSquare() {
    Image image(6, 6);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) image.at(x, y) = {255, 0, 0, 255};
    return image;
}

TEST(Texture, KnowsWhetherItIsOpaqueAndWhereItsContentIsAndBleedsOnlyRawSmoothEdges) {
    struct Case {
        const char* name;
        Image image;
        bool smooth;
        TextureEdges edges;
        bool opaque;
        RectInt content;
        Image::Pixel besideTheSquare;  // texel (1, 2)
    };
    // Bleeding gives a clear texel its neighbour's colour but leaves its alpha at 0, so smooth
    // sampling at the edge does not mix in black. Of the three red squares only the first is both
    // smooth and raw, so only there does texel (1, 2) turn from {0, 0, 0, 0} to {255, 0, 0, 0}.
    const Case cases[] = {
        {"raw smooth", redSquare(), true, TextureEdges::Raw, false, {2, 2, 2, 2}, {255, 0, 0, 0}},
        {"already bled", redSquare(), true, TextureEdges::Bled, false, {2, 2, 2, 2}, {0, 0, 0, 0}},
        {"pixel exact", redSquare(), false, TextureEdges::Raw, false, {2, 2, 2, 2}, {0, 0, 0, 0}},
        {"opaque", Image(6, 6, {0, 0, 255, 255}), true, TextureEdges::Raw, true, {0, 0, 6, 6}, {0, 0, 255, 255}},
        {"all clear", Image(6, 6), true, TextureEdges::Raw, false, {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Texture texture(c.image, c.name, c.smooth, c.edges);
        EXPECT_EQ(texture.opaque(), c.opaque) << c.name;
        EXPECT_EQ(texture.content(), c.content) << c.name;
        EXPECT_EQ(texture.image().at(1, 2), c.besideTheSquare) << c.name;
        EXPECT_EQ(texture.image().at(2, 2), c.image.at(2, 2)) << c.name << ": covered texels stay";
    }
}

TEST(Texture, APaintedTextureLetsItsPixelsGoAndPaintsThemAgainWhenAskedWhileAGivenImageKeepsThem) {
    std::atomic<int> paints{0};
    const Texture painted(6, 6, [&paints] { ++paints; return redSquare(); }, "painted", true, TextureEdges::Bled);
    EXPECT_FALSE(painted.releasePixels()) << "nothing painted yet";
    // Asking for the content is what makes the texture paint for the first time.
    EXPECT_EQ(painted.content(), (RectInt{2, 2, 2, 2}));
    ASSERT_TRUE(painted.painted());
    EXPECT_TRUE(painted.releasePixels());
    EXPECT_FALSE(painted.painted());
    EXPECT_EQ(painted.content(), (RectInt{2, 2, 2, 2})) << "what is known of the pixels outlives them";
    // The pixels were released, so reading them runs the paint function a second time; the content
    // query just before did not, which is why the count is 2.
    EXPECT_EQ(painted.image().at(2, 2), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(paints.load(), 2);

    const Texture given(redSquare(), "given");
    // There is no function to make a given image again, so the texture refuses to release it.
    EXPECT_FALSE(given.releasePixels());
    EXPECT_EQ(given.image().at(2, 2), (Image::Pixel{255, 0, 0, 255}));
}

/// A window's backend on a software renderer the test owns, so the drawn pixels can be read.
struct WindowLike {
    // Members are initialised in the order they are declared, and each needs the one before: the
    // renderer draws on the surface and the backend draws through the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::SdlRenderBackend> backend = std::make_unique<engine::SdlRenderBackend>(renderer, 8, 8);
    ~WindowLike() {
        // The backend must go while its renderer still exists; left to the member's own
        // destructor, it would go after the renderer was destroyed.
        backend.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Image::Pixel at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4; RGBA32 stores red, green,
        // blue and alpha in that byte order.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
};

TEST(TextureUploads, AWindowTakesThePicturesOfferedAheadBetweenFramesAndDrawsThemAsGiven) {
    // The queue is shared by the whole process, so anything left in it would upset the check below
    // that it is empty.
    engine::TextureUploads::clear();
    std::atomic<int> paints{0};
    auto picture = std::make_shared<const Texture>(
        8, 8, [&paints] { ++paints; return Image(8, 8, {0, 200, 0, 255}); }, "ahead", false, TextureEdges::Bled);
    // Paints the picture before it is offered; this is the single paint counted at the end.
    picture->image();
    engine::TextureUploads::offer(picture);
    WindowLike window;
    ASSERT_TRUE(window.renderer);
    window.backend->begin(engine::Color::black());  // the first frame shows as soon as it can
    window.backend->end();
    window.backend->begin(engine::Color::black());
    EXPECT_EQ(engine::TextureUploads::take(), nullptr) << "taken before the second frame drew";
    const engine::Vertex corners[4] = {{{0, 8}, engine::Color::white(), {0, 1}},
                                       {{8, 8}, engine::Color::white(), {1, 1}},
                                       {{8, 0}, engine::Color::white(), {1, 0}},
                                       {{0, 0}, engine::Color::white(), {0, 0}}};
    window.backend->drawQuad(picture.get(), corners);
    window.backend->end();
    // SDL may batch draw calls, so the surface is sure to hold the quad only after a flush.
    SDL_RenderFlush(window.renderer);
    EXPECT_EQ(window.at(4, 4), (Image::Pixel{0, 200, 0, 255}));
    EXPECT_EQ(paints.load(), 1) << "a software window keeps the pixels it blends from";
}

}  // namespace
