#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SdlRenderBackend.h"

namespace {

using engine::Color;
using engine::Image;

constexpr int kWidth = 40, kHeight = 30;
const Image::Pixel kClear{0, 0, 255, 255};

/// An opaque picture drawn upright over x in [left, right) of the whole height.
void drawStripe(engine::SdlRenderBackend& backend, const engine::Texture& picture, float left, float right) {
    const Color white = Color::rgb8(255, 255, 255);
    const engine::Vertex quad[4] = {{{left, kHeight}, white, {0, 1}},
                                    {{right, kHeight}, white, {1, 1}},
                                    {{right, 0}, white, {1, 0}},
                                    {{left, 0}, white, {0, 0}}};
    backend.drawQuad(&picture, quad);
}

/// The software renderer skips the clear under a picture that covers the screen: every other
/// frame still starts from the clear colour, never from the last frame's pixels.
TEST(SoftwareClear, OnlyAPictureOverTheWholeScreenStandsInForTheClear) {
    auto backend = engine::SdlRenderBackend::offscreen(kWidth, kHeight);
    const engine::Texture red(Image(8, 8, {255, 0, 0, 255}), "red");
    const engine::Texture green(Image(8, 8, {0, 255, 0, 255}), "green");
    Image frame;
    const auto drawn = [&](auto draw) {
        backend->begin(Color::rgb8(0, 0, 255));
        draw();
        backend->end();
        EXPECT_TRUE(backend->readPixels(frame));
    };

    drawn([&] { drawStripe(*backend, red, 0, kWidth); });
    EXPECT_EQ(frame.at(0, 0), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(kWidth - 1, kHeight - 1), (Image::Pixel{255, 0, 0, 255}));

    drawn([&] { drawStripe(*backend, green, 0, kWidth / 2); });
    EXPECT_EQ(frame.at(5, 5), (Image::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(kWidth - 5, 5), kClear) << "a picture over part of the screen: cleared first";

    drawn([&] { drawStripe(*backend, red, 0, kWidth); });
    drawn([] {});
    EXPECT_EQ(frame.at(5, 5), kClear) << "a frame of nothing is the clear colour";

    drawn([&] {
        backend->setClip(engine::RectInt{0, 0, kWidth / 2, kHeight});
        drawStripe(*backend, green, 0, kWidth);
        backend->setClip(std::nullopt);
    });
    EXPECT_EQ(frame.at(5, 5), (Image::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(kWidth - 5, 5), kClear) << "clipped, the picture does not cover the screen";
}

}  // namespace
