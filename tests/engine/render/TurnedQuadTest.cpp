/*
 * Holds the backend's fast drawing of textured quads, turned or upright, against slower
 * references. The references are SDL's own software renderer and a plain floating-point blend
 * written out here. Each comparison draws the same quad both ways over the same background, then
 * counts the pixels drawn and the pixels that differ by more than a tolerance. The limits are
 * shares of the drawn area, because rounding at edges and texel boundaries may go either way.
 * Further tests check that drawing respects its clip, refuses a skewed shape, and gives the same
 * result when clear margins are skipped.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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
    // These are half the width and half the height as turned vectors. Screen y grows downwards, so
    // up points to negative y. At 0 degrees the first corner is (40.3, 133.7), bottom left, and
    // the third is (160.3, 63.7), top right.
    const Vec2 across{std::cos(r) * 60.0f, std::sin(r) * 60.0f}, up{std::sin(r) * 35.0f, -std::cos(r) * 35.0f};
    // The fractions keep the upright quad's edges off whole pixels and pixel centres.
    const Vec2 centre{100.3f, 98.7f};
    corners[0] = centre - across - up;
    corners[1] = centre + across - up;
    corners[2] = centre + across + up;
    corners[3] = centre - across + up;
}

/// What SDL's own software renderer makes of `texture` (blended, sampled as `mode` says) drawn
/// by `draw` over the test's background colour: the reference the backend is held to.
template <class Draw>
Image drawnBySdlRenderer(const engine::Texture& texture, SDL_ScaleMode mode, Draw draw) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                       texture.height());
    SDL_UpdateTexture(t, nullptr, texture.image().data(), texture.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
    draw(renderer, t);
    // Carries out any draw calls SDL has batched, so that the surface is complete before it is
    // copied.
    SDL_RenderPresent(renderer);
    Image out = engine::imageFromSurface(surface);
    // The texture belongs to the renderer and the renderer draws on the surface, so they are
    // released in that order; the image returned is used after all three are gone.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

/// The same quad through SDL's own software triangles.
Image drawnBySdl(const engine::Texture& texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4], SDL_Color tint) {
    return drawnBySdlRenderer(texture, SDL_ScaleModeNearest, [&](SDL_Renderer* renderer, SDL_Texture* t) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, tint, {uv[i].x, uv[i].y}};
        // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, t, v, 4, indices, 6);
    });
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
                // A pixel counts as drawn when the reference no longer shows the background there,
                // so the count does not depend on the backend under test.
                if (b != Image::Pixel{30, 60, 90, 255}) ++touched;
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // One texel over changes red by 8 or green by 10 before blending, so 12 lets a
                // neighbouring texel pass but not a wrong turn or tint.
                if (d > 12) ++apart;
            }
        // The quad covers about 120 * 70 = 8400 pixels, so a count this low would mean that much
        // of it is missing; without this check an empty reference would compare nothing.
        ASSERT_GT(touched, 3000) << "the quad was drawn";
        EXPECT_LT(apart, touched / 12) << "pixels that differ from the triangle rasteriser";
    }
}

TEST(TurnedQuad, StaysInsideItsClip) {
    const Image picture(8, 8, {255, 0, 0, 255});
    Image canvas(50, 50, {0, 0, 0, 255});
    engine::PixelTarget target = engine::PixelTarget::of(canvas);
    // The clip is an origin and a size, so it covers columns and rows 10 to 29.
    target.clip = {10, 10, 20, 20};
    // The diamond holds every point with |x - 25| + |y - 25| up to 45. The clip's farthest corner,
    // (10, 10), gives 30, so the whole clip must turn red and the clip alone stops the rest.
    const Vec2 corners[4] = {{-20, 25}, {25, -20}, {70, 25}, {25, 70}};  // a diamond over everything
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ASSERT_TRUE(engine::blendTurnedQuad(target, picture, corners, uv, {255, 255, 255, 255}));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
            ASSERT_EQ(canvas.at(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
    // In a parallelogram opposite corners have equal sums. Here corners 0 and 2 add up to (45, 40)
    // but 1 and 3 to (30, 40), so the call draws nothing it could map with one pair of axes and
    // returns false.
    const Vec2 skewed[4] = {{0, 40}, {30, 40}, {45, 0}, {0, 0}};  // not a parallelogram
    EXPECT_FALSE(engine::blendTurnedQuad(target, picture, skewed, uv, {255, 255, 255, 255}));
}

TEST(TurnedQuad, SkippingClearMarginsChangesNothing) {
    Image picture(16, 16);
    for (int y = 5; y < 9; ++y)
        for (int x = 4; x < 10; ++x) picture.at(x, y) = {255, static_cast<std::uint8_t>(x * 20), 0, 255};
    const engine::RectInt content = engine::contentBounds(picture);
    // Columns 4 to 9 and rows 5 to 8 are filled, which gives a 6 x 4 rectangle at (4, 5).
    ASSERT_EQ(content, (engine::RectInt{4, 5, 6, 4}));
    EXPECT_EQ(engine::contentBounds(Image(4, 4)), engine::RectInt{}) << "a clear picture has no content";

    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const float degrees : {0.0f, 30.0f, 200.0f}) {
        Vec2 corners[4];
        turnedCorners(degrees, corners);
        Image whole(kSize, kSize, {0, 0, 0, 255}), trimmed(kSize, kSize, {0, 0, 0, 255});
        ASSERT_TRUE(engine::blendTurnedQuad(engine::PixelTarget::of(whole), picture, corners, uv, {255, 255, 255, 200}));
        // Passing the content bounds lets the blend leave out the clear texels around them; the
        // call above walks the full picture.
        ASSERT_TRUE(engine::blendTurnedQuad(engine::PixelTarget::of(trimmed), picture, corners, uv,
                                            {255, 255, 255, 200}, &content));
        int drawn = 0, differ = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (whole.at(x, y) != Image::Pixel{0, 0, 0, 255}) ++drawn;
                if (whole.at(x, y) != trimmed.at(x, y)) ++differ;
            }
        // The content is 6/16 by 4/16 of a quad of 8400 pixels, so about 787 should be drawn.
        EXPECT_GT(drawn, 500) << degrees;
        EXPECT_LE(differ, 2) << degrees << ": at most a pixel centre on the cut may fall either way";
    }
}

/// A straight "source over" of the nearest texel at each pixel centre, in floating point: what
/// any fast walk must come within a level or two of.
Image referenceBlend(Image canvas, const engine::RectInt& clip, const Image& picture, const Vec2 (&c)[4],
                     const Vec2 (&uv)[4], engine::Rgba8 tint) {
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    // Twice the signed area of the triangle between the two edges; it is the divisor for s and t,
    // so the corners must not lie on one line.
    const float det = across.x * up.y - across.y * up.x;
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        for (int x = clip.x; x < clip.x + clip.w; ++x) {
            const Vec2 p = Vec2{x + 0.5f, y + 0.5f} - c[0];
            // Solves p = across * s + up * t by Cramer's rule. Both run from 0 to 1 inside the
            // quad, whatever its turn: the middle of the quad gives s = t = 0.5.
            const float s = (p.x * up.y - p.y * up.x) / det, t = (across.x * p.y - across.y * p.x) / det;
            // The ranges leave out 1, so a pixel centre on an edge shared by two quads belongs to
            // just one of them.
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            const Vec2 at = uv[0] + (uv[1] - uv[0]) * s + (uv[3] - uv[0]) * t;
            // Rounding can bring the coordinate to exactly 1, which would index one texel past the
            // end; the clamp keeps it on the last one.
            const int tu = std::clamp(static_cast<int>(at.x * picture.width()), 0, picture.width() - 1);
            const int tv = std::clamp(static_cast<int>(at.y * picture.height()), 0, picture.height() - 1);
            const Image::Pixel src = picture.at(tu, tv);
            // The picture's and the tint's alpha multiply: 170 with a tint of 120 gives 0.667 *
            // 0.471, or about 0.314.
            const float a = src.a / 255.0f * tint.a / 255.0f;
            Image::Pixel& d = canvas.at(x, y);
            const auto over = [a](float top, std::uint8_t below) {
                return static_cast<std::uint8_t>(std::lround(top * a + below * (1.0f - a)));
            };
            // Alpha blends like a colour whose top value is 255, so an opaque canvas stays opaque.
            d = {over(src.r * tint.r / 255.0f, d.r), over(src.g * tint.g / 255.0f, d.g), over(src.b * tint.b / 255.0f, d.b),
                 over(255.0f, d.a)};
        }
    return canvas;
}

TEST(TurnedQuad, TintedAndFadedMatchesAPlainBlendWithinALevel) {
    Image picture = testPicture();
    for (int x = 0; x < 32; ++x) picture.at(x, 3) = {250, 250, 250, 255};  // a covered row
    for (int x = 0; x < 32; ++x) picture.at(x, 7) = {9, 9, 9, 0};          // and a clear one
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    struct Case {
        float degrees;
        engine::Rgba8 tint;
        engine::RectInt clip;
    };
    // The rows cover an untinted upright quad, turns with strong tints, small clips, and tint
    // alphas just below full and close to nothing.
    const Case cases[] = {{0.0f, {255, 255, 255, 255}, {0, 0, kSize, kSize}},
                          {17.0f, {255, 128, 40, 255}, {0, 0, kSize, kSize}},
                          {135.0f, {255, 255, 255, 120}, {30, 50, 90, 60}},
                          {-60.0f, {10, 200, 255, 7}, {0, 0, kSize, kSize}},
                          {200.0f, {222, 111, 0, 254}, {100, 0, 100, 200}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        Vec2 corners[4];
        turnedCorners(k.degrees, corners);
        Image got(kSize, kSize, {30, 60, 90, 255});
        // The canvas is passed by value, so the reference starts from the same background and
        // leaves got untouched for the blend below.
        const Image expected = referenceBlend(got, k.clip, picture, corners, uv, k.tint);
        engine::PixelTarget target = engine::PixelTarget::of(got);
        target.clip = k.clip;
        ASSERT_TRUE(engine::blendTurnedQuad(target, picture, corners, uv, k.tint));
        int drawn = 0, apart = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const auto& a = got.at(x, y);
                const auto& b = expected.at(x, y);
                if (b != Image::Pixel{30, 60, 90, 255}) ++drawn;
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
                if (d > 1) ++apart;
            }
        // With a tint alpha of 7 the picture's usual weight is 0.667 * 7 / 255, about 0.018, which
        // moves a channel by only a few levels, so no minimum of changed pixels is asked for.
        if (k.tint.a > 10) {
            EXPECT_GT(drawn, 1000);
        }
        // For a full quad of about 8400 pixels this allows some 86; the extra 2 keeps the limit
        // above zero when few pixels change.
        EXPECT_LE(apart, drawn / 100 + 2) << "only a pixel centre on an edge or a texel boundary may fall the other way";
    }
}

// One upright draw of a whole texture: where it lands and how large, in pixels, and how it is
// tinted, mirrored and sampled. The size is that of the result, so against a 32 x 24 picture it
// also sets the scaling.
struct UprightCopy {
    bool smooth;
    float left, top, width, height;
    SDL_Color tint;
    SDL_RendererFlip flip;
};

/// The copy through SDL's own software renderer, scaled as `mode` says.
Image copiedBySdl(const engine::Texture& texture, const UprightCopy& k, SDL_ScaleMode mode) {
    return drawnBySdlRenderer(texture, mode, [&](SDL_Renderer* renderer, SDL_Texture* t) {
        // SDL multiplies the texture by these, which matches the colour that copiedByBackend puts
        // on every vertex.
        SDL_SetTextureColorMod(t, k.tint.r, k.tint.g, k.tint.b);
        SDL_SetTextureAlphaMod(t, k.tint.a);
        const SDL_FRect to{k.left, k.top, k.width, k.height};
        SDL_RenderCopyExF(renderer, t, nullptr, &to, 0.0, nullptr, k.flip);
    });
}

/// The copy drawn by the backend in `frames` frames running; the pixels of the last.
Image copiedByBackend(const engine::Texture& texture, const UprightCopy& k, int frames) {
    // A new backend for each call has no earlier frames to remember, so with one frame the draw
    // really is the first at its size.
    auto backend = engine::SdlRenderBackend::offscreen(kSize, kSize);
    const Color c = Color::rgb8(k.tint.r, k.tint.g, k.tint.b, k.tint.a);
    const bool h = k.flip & SDL_FLIP_HORIZONTAL, v = k.flip & SDL_FLIP_VERTICAL;
    const float l = k.left, r = k.left + k.width, top = k.top, bottom = k.top + k.height;
    // The texture coordinates at the left and top edges; the opposite edges take one minus these.
    // A horizontal flip therefore runs u from 1 on the left to 0 on the right, while the corners
    // stay where they are.
    const float u0 = h ? 1.0f : 0.0f, v0 = v ? 1.0f : 0.0f;
    const engine::Vertex quad[4] = {
        {{l, bottom}, c, {u0, 1 - v0}}, {{r, bottom}, c, {1 - u0, 1 - v0}}, {{r, top}, c, {1 - u0, v0}}, {{l, top}, c, {u0, v0}}};
    for (int i = 0; i < frames; ++i) {
        backend->begin(Color::rgb8(30, 60, 90));
        backend->drawQuad(&texture, quad);
        backend->end();
    }
    Image got;
    backend->readPixels(got);
    return got;
}

/// Pixels drawn in `expected` and pixels further than `tolerance` from it.
std::pair<int, int> compared(const Image& got, const Image& expected, int tolerance) {
    int drawn = 0, apart = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const auto& a = got.at(x, y);
            const auto& b = expected.at(x, y);
            if (b != Image::Pixel{30, 60, 90, 255}) ++drawn;
            // Alpha is left out, so only the visible colours are held to the tolerance.
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > tolerance) ++apart;
        }
    return {drawn, apart};
}

/// Upright copies that blend, scaled or not, mirrored or not, drawn by the backend and by SDL's own
/// software copy. A size held from one frame to the next, or a shrunk one, is scaled as SDL would
/// filter it; the first draw grown to a new size is sampled at the nearest texel, as SDL's
/// unfiltered copy does.
TEST(TurnedQuad, BlendedUprightCopiesMatchTheSoftwareRenderer) {
    // In turn: the picture's own size, three times as large, enlarged and mirrored with its left
    // part off the screen, shrunk and upside down, and enlarged past the right and bottom edges.
    const UprightCopy cases[] = {{false, 20, 30, 32, 24, {255, 255, 255, 255}, SDL_FLIP_NONE},
                                 {true, 11, 7, 96, 72, {255, 180, 90, 200}, SDL_FLIP_NONE},
                                 {true, -10, 150, 60, 40, {255, 255, 255, 77}, SDL_FLIP_HORIZONTAL},
                                 {false, 50, 40, 20, 14, {90, 255, 255, 255}, SDL_FLIP_VERTICAL},
                                 {true, 120, 120, 150, 110, {255, 255, 255, 128}, SDL_FLIP_NONE}};
    for (const UprightCopy& k : cases) {
        SCOPED_TRACE(k.width);
        const engine::Texture texture(testPicture(), "copied", k.smooth);
        const Image filtered = copiedBySdl(texture, k, k.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Two frames at the same size make it a held one, so the second frame is compared with
        // SDL's filtered copy and a narrow tolerance is enough.
        const auto [drawn, apart] = compared(copiedByBackend(texture, k, 2), filtered, 3);
        EXPECT_GT(drawn, 100);
        EXPECT_LE(apart, drawn / 50) << "pixels that differ from the software renderer's own copy";

        const Image nearest = copiedBySdl(texture, k, SDL_ScaleModeNearest);
        // The wider tolerance lets a neighbouring texel pass, as in the turned comparison, because
        // nearest sampling may pick either one at a boundary.
        const auto [firstDrawn, firstApart] = compared(copiedByBackend(texture, k, 1), nearest, 12);
        EXPECT_LE(firstApart, firstDrawn / 12) << "the first draw at a size, against an unfiltered copy when grown";
    }
}

}  // namespace
