#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/TurnedQuad.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;

constexpr int kSize = 200;

/// A translucent picture whose colour ramps along both axes: a turn, a mirror or a wrong blend
/// shows across the whole quad, while the next texel over differs by little.
Image testPicture() {
    Image picture(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 200, 170};
    return picture;
}

/// A rectangle 120 x 70 around the middle, turned by `degrees`, with its texture coordinates.
void turnedCorners(float degrees, Vec2 (&corners)[4]) {
    const float r = degrees * engine::kDegToRad;
    const Vec2 across{std::cos(r) * 60.0f, std::sin(r) * 60.0f}, up{std::sin(r) * 35.0f, -std::cos(r) * 35.0f};
    const Vec2 centre{100.3f, 98.7f};
    corners[0] = centre - across - up;
    corners[1] = centre + across - up;
    corners[2] = centre + across + up;
    corners[3] = centre - across + up;
}

/// The same quad through SDL's own software triangles.
Image drawnBySdl(const engine::Texture& texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4], SDL_Color tint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                       texture.height());
    SDL_UpdateTexture(t, nullptr, texture.image().data(), texture.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, tint, {uv[i].x, uv[i].y}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, t, v, 4, indices, 6);
    SDL_RenderPresent(renderer);
    Image out = engine::imageFromSurface(surface);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

TEST(TurnedQuad, MatchesTheSoftwareTrianglesAtAnyTurn) {
    const engine::Texture texture(testPicture(), "turned", false);
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const SDL_Color tint{255, 220, 180, 200};
    for (const float degrees : {17.0f, 135.0f, -60.0f}) {
        SCOPED_TRACE(degrees);
        Vec2 corners[4];
        turnedCorners(degrees, corners);
        const Image expected = drawnBySdl(texture, corners, uv, tint);

        auto backend = engine::SdlRenderBackend::offscreen(kSize, kSize);
        backend->begin(Color::rgb8(30, 60, 90));
        const Color c = Color::rgb8(tint.r, tint.g, tint.b, tint.a);
        const engine::Vertex quad[4] = {
            {corners[0], c, uv[0]}, {corners[1], c, uv[1]}, {corners[2], c, uv[2]}, {corners[3], c, uv[3]}};
        backend->drawQuad(&texture, quad);
        backend->end();
        Image got;
        ASSERT_TRUE(backend->readPixels(got));

        // Pixels along the edges may fall the other way and any pixel may take the next texel
        // (neighbouring texels differ by 8 to 10 here); nothing else may differ.
        int touched = 0, apart = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const auto& a = got.at(x, y);
                const auto& b = expected.at(x, y);
                if (b != Image::Pixel{30, 60, 90, 255}) ++touched;
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (d > 12) ++apart;
            }
        ASSERT_GT(touched, 3000) << "the quad was drawn";
        EXPECT_LT(apart, touched / 12) << "pixels that differ from the triangle rasteriser";
    }
}

TEST(TurnedQuad, StaysInsideItsClip) {
    const Image picture(8, 8, {255, 0, 0, 255});
    Image canvas(50, 50, {0, 0, 0, 255});
    engine::PixelTarget target = engine::PixelTarget::of(canvas);
    target.clip = {10, 10, 20, 20};
    const Vec2 corners[4] = {{-20, 25}, {25, -20}, {70, 25}, {25, 70}};  // a diamond over everything
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ASSERT_TRUE(engine::blendTurnedQuad(target, picture, corners, uv, {255, 255, 255, 255}));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
            ASSERT_EQ(canvas.at(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
    const Vec2 skewed[4] = {{0, 40}, {30, 40}, {45, 0}, {0, 0}};  // not a parallelogram
    EXPECT_FALSE(engine::blendTurnedQuad(target, picture, skewed, uv, {255, 255, 255, 255}));
}

TEST(TurnedQuad, SkippingClearMarginsChangesNothing) {
    Image picture(16, 16);
    for (int y = 5; y < 9; ++y)
        for (int x = 4; x < 10; ++x) picture.at(x, y) = {255, static_cast<std::uint8_t>(x * 20), 0, 255};
    const engine::RectInt content = engine::contentBounds(picture);
    ASSERT_EQ(content, (engine::RectInt{4, 5, 6, 4}));
    EXPECT_EQ(engine::contentBounds(Image(4, 4)), engine::RectInt{}) << "a clear picture has no content";

    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const float degrees : {0.0f, 30.0f, 200.0f}) {
        Vec2 corners[4];
        turnedCorners(degrees, corners);
        Image whole(kSize, kSize, {0, 0, 0, 255}), trimmed(kSize, kSize, {0, 0, 0, 255});
        ASSERT_TRUE(engine::blendTurnedQuad(engine::PixelTarget::of(whole), picture, corners, uv, {255, 255, 255, 200}));
        ASSERT_TRUE(engine::blendTurnedQuad(engine::PixelTarget::of(trimmed), picture, corners, uv,
                                            {255, 255, 255, 200}, &content));
        int drawn = 0, differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (whole.at(x, y) != Image::Pixel{0, 0, 0, 255}) ++drawn;
                if (whole.at(x, y) != trimmed.at(x, y)) ++differ;
            }
        EXPECT_GT(drawn, 500) << degrees;
        EXPECT_LE(differ, 2) << degrees << ": at most a pixel centre on the cut may fall either way";
    }
}

}  // namespace
