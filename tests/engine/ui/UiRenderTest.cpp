/*
 * Draws small canvases through the SDL backend into memory and checks single pixels of the result.
 * SetUp builds the screen, the backend and then an empty canvas; each test adds children to that
 * canvas, calls frame() to step the engine once and read the picture back, and compares colours.
 * Sizes are given in canvas units and halved for the expected pixels. Image rows count down from
 * the top, while canvas y counts up.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Image;
using engine::UiBuilder;
using ui_test::UiTest;
using Pixel = engine::Image::Pixel;

/// A 360 × 640 offscreen screen: half the reference size, so one canvas unit is half a pixel.
class UiRenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fatal failure here ends SetUp before canvas is set, and gtest then skips the test
        // body, so the tests need no null check.
        ASSERT_TRUE(font());
        engine::Screen::setSize(360, 640);
        world->service<engine::RenderSystem>().setBackend(engine::SdlRenderBackend::offscreen(360, 640));
        canvas = std::make_unique<UiBuilder>(UiBuilder::canvas("Canvas"));
    }
    Image frame() {
        step();
        Image out;
        EXPECT_TRUE(world->service<engine::RenderSystem>().backend()->readPixels(out));
        return out;
    }
    // Compares colour only and ignores alpha; the tolerance leaves room for rounding in blended
    // values.
    static bool near(Pixel p, Pixel want, int tolerance = 2) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    }
    static bool lit(Pixel p) { return p.r > 16 || p.g > 16 || p.b > 16; }

    std::unique_ptr<UiBuilder> canvas;
};

TEST_F(UiRenderTest, ImageAndTextLandOnTheirPixels) {
    canvas->child("Red").size({200, 200}).image(nullptr, Color::rgb8(255, 0, 0));
    // The centre lies 75 pixels above the bottom and the height is 80 pixels, so the rows run from
    // 640 - 115 = 525 to 640 - 35 = 605.
    canvas->child("Label").anchor({0.5f, 0}).position({0, 150}).size({600, 160})
        .text("88", font(), 120, Color::white(), engine::TextAnchor::MiddleCenter);
    const Image f = frame();

    EXPECT_EQ(f.at(180, 320), (Pixel{255, 0, 0, 255})) << "the red box is 100 pixels wide at the centre";
    EXPECT_EQ(f.at(131, 271), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(f.at(128, 320), (Pixel{0, 0, 0, 255})) << "and no wider";
    EXPECT_EQ(f.at(180, 268), (Pixel{0, 0, 0, 255}));

    // The label's rect spans x 30..330 and y 525..605 in pixels.
    int white = 0, strays = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
            const Pixel p = f.at(x, y);
            const bool inLabel = x >= 30 && x < 330 && y >= 525 && y < 605;
            const bool inBox = x >= 130 && x < 230 && y >= 270 && y < 370;
            if (inLabel && p.r > 240 && p.g > 240 && p.b > 240) ++white;
            if (!inLabel && !inBox && lit(p)) ++strays;
        }
    EXPECT_GT(white, 300) << "two 60-pixel digits";
    EXPECT_EQ(strays, 0);
    // Centred: as much ink left of the middle as right of it.
    int left = 0, right = 0;
    for (int y = 525; y < 605; ++y)
        for (int x = 30; x < 330; ++x)
            if (lit(f.at(x, y))) (x < 180 ? left : right)++;
    // Glyph ink need not be exactly symmetric, hence a tolerance of a tenth: of 1000 lit pixels,
    // the halves may differ by 100.
    EXPECT_NEAR(left, right, (left + right) / 10);
}

TEST_F(UiRenderTest, GroupsFadeAndMasksClip) {
    UiBuilder faded = canvas->child("Faded").anchor({0, 1}).pivot({0, 1}).position({20, -20}).size({100, 100});
    faded.image(nullptr, Color::rgb8(0, 255, 0)).group(0.5f);
    UiBuilder window = canvas->child("Window").anchor({1, 1}).pivot({1, 1}).position({-20, -20}).size({100, 100}).mask();
    // The bar is 200 pixels wide around x = 325, so unmasked it would cover 225 to 360, the
    // screen's edge. The window keeps 300 to 350, which makes x = 280 a fair probe.
    box(window, "Blue", {50, 50}, {400, 100}).image(nullptr, Color::rgb8(0, 0, 255));
    UiBuilder outlined = canvas->child("Outlined").size({100, 100}).image(nullptr, Color::rgb8(255, 255, 255));
    outlined.outline(Color::rgb8(255, 0, 0), {10, -10});
    const Image f = frame();

    EXPECT_TRUE(near(f.at(35, 35), {0, 128, 0, 255})) << "half of the green over black";
    EXPECT_EQ(f.at(325, 35), (Pixel{0, 0, 255, 255})) << "inside the window";
    EXPECT_EQ(f.at(280, 35), (Pixel{0, 0, 0, 255})) << "the blue bar is cut off outside it";
    EXPECT_EQ(f.at(180, 320), (Pixel{255, 255, 255, 255})) << "the graphic over its outline";
    EXPECT_EQ(f.at(152, 320), (Pixel{255, 0, 0, 255})) << "the outline reaches 5 pixels beyond the left edge (155)";
    EXPECT_EQ(f.at(148, 320), (Pixel{0, 0, 0, 255}));
}

}  // namespace
