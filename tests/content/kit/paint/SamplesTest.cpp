/*
 * Draws the sample pictures and checks properties that finished art should have: clear corners, a
 * solid centre, and enough soft and opaque pixels. Each picture is also written as a PNG to be
 * looked at, but the outcome of the write does not affect the test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "PaintTestHelpers.h"
#include "content/kit/paint/Samples.h"

namespace {

using namespace content::kit::paint;

/// Writes the picture for a reviewer to look at; a failure to write is only reported.
void savePngForReview(const engine::Image& image, const std::string& path) {
    // The surface only wraps the image's pixels without copying them. The image must outlive it,
    // and freeing the surface leaves the pixels alone. The row pitch is 4 bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<engine::Rgba8*>(image.data()), image.width(),
                                                              image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    // A null surface skips the save and ends in the same printed note.
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!saved) std::printf("note: could not write %s: %s\n", path.c_str(), SDL_GetError());
}

TEST(PaintSamples, FinishedPicturesWithSoftEdgesAndClearSurroundings) {
    const std::vector<Sample> samples = drawSamples();
    ASSERT_EQ(samples.size(), 4u);
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        const engine::Image& image = s.image;
        ASSERT_FALSE(image.empty());
        const int w = image.width(), h = image.height();
        EXPECT_EQ(image.at(0, 0).a, 0);
        EXPECT_EQ(image.at(w - 1, 0).a, 0);
        EXPECT_EQ(image.at(w / 2, h / 2).a, 255);
        int soft = 0, opaque = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                soft += image.at(x, y).a > 0 && image.at(x, y).a < 255;
                opaque += image.at(x, y).a == 255;
            }
        EXPECT_GT(soft, w + h);  // anti-aliased outlines and soft shadows
        // At least a fifth of the picture has to be solid, so a mere haze of soft pixels fails.
        EXPECT_GT(opaque, w * h / 5);
        savePngForReview(image, "/tmp/quenvale-art-" + s.name + ".png");
    }
}

TEST(PaintSamples, BallTakesItsBodyColour) {
    const Color blue = hex("#2f8cff");
    const engine::Image ball = drawSampleBall(128, blue);
    int bluish = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const engine::Rgba8 p = ball.at(x, y);
            // Bytes are promoted to int here, so adding 60 cannot wrap around.
            bluish += p.a == 255 && p.b > p.r + 60;
        }
    EXPECT_GT(bluish, 128 * 128 / 4);
}

}  // namespace
