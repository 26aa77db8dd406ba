#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/core/StartupConfig.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectInt;
using engine::Vec2;
using engine::Viewport;
using testing_support::EngineTest;

constexpr Image::Pixel kSky{0, 0, 255, 255};
constexpr Image::Pixel kRed{255, 0, 0, 255};

struct Shape {
    const char* name;
    int outputWidth, outputHeight;  // the window or screenshot
    int gameWidth, gameHeight;      // the game's screen
    RectInt area;                   // where the game lands in the output
};

// A wide window, a tall one, an exact 9:16 one and a window twice the game's screen.
const Shape kShapes[] = {
    {"landscape", 320, 180, 101, 180, {109, 0, 101, 180}},
    {"tall", 90, 300, 90, 160, {0, 70, 90, 160}},
    {"exact", 90, 160, 90, 160, {0, 0, 90, 160}},
    {"scaled", 400, 320, 90, 160, {110, 0, 180, 320}},
};

/// Each run starts as a screenshot run of one shape: the game's screen shown in a larger output.
class ViewportTest : public EngineTest {
protected:
    engine::StartupConfig startupConfig() const override {
        engine::StartupConfig config;
        config.screen = {shape.gameWidth, shape.gameHeight};
        config.output = engine::ScreenSize{shape.outputWidth, shape.outputHeight};
        config.render = engine::RenderBackendKind::Offscreen;
        return config;
    }
    Shape shape = kShapes[0];
};

TEST(PortraitArea, IsTheLargestCentredNineBySixteenArea) {
    const struct {
        int w, h;
        RectInt area;
    } cases[] = {
        {1920, 1080, {656, 0, 608, 1080}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {720, 1280, {0, 0, 720, 1280}},
        {600, 1600, {0, 266, 600, 1067}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::portraitArea(c.w, c.h), c.area) << c.w << "x" << c.h;
}

TEST_F(ViewportTest, TheGameDrawsOnlyInItsAreaAndTheRestIsPlainBars) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        shape = s;
        restart();
        auto& camera = GameObject::create("Camera").addComponent<engine::Camera>();
        camera.orthographicSize = 1.0f;
        camera.backgroundColor = Color::rgb8(kSky.r, kSky.g, kSky.b);
        // A red band far wider and taller than the view, as a plain copy and as rotated triangles.
        auto texture = std::make_shared<engine::Texture>(Image(4, 4, kRed), "red");
        for (const float degrees : {0.0f, 90.0f}) {
            auto& band = GameObject::create("Band").addComponent<engine::SpriteRenderer>();
            band.sprite = engine::Sprite::fromTexture(texture, 4.0f);
            band.transform().setLocalRotation(degrees);
            band.transform().setLocalScale({50.0f, 0.5f});
        }
        auto& system = world->service<engine::RenderSystem>();
        step();
        Image frame;
        ASSERT_TRUE(system.backend()->readPixels(frame));
        ASSERT_EQ(frame.width(), s.outputWidth);

        int wrong = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const bool inside = x >= s.area.x && x < s.area.x + s.area.w && y >= s.area.y && y < s.area.y + s.area.h;
                const Image::Pixel p = frame.at(x, y);
                if (inside ? (p != kSky && p != kRed) : p != engine::SdlRenderBackend::kBarColor) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels that are neither the game inside its area nor the bar colour outside";
        const int midX = s.area.x + s.area.w / 2, midY = s.area.y + s.area.h / 2;
        EXPECT_EQ(frame.at(s.area.x + 1, midY), kRed) << "the band reaches the area's left edge";
        EXPECT_EQ(frame.at(s.area.x + s.area.w - 2, midY), kRed) << "and its right edge";
        EXPECT_EQ(frame.at(midX, s.area.y + 1), kRed) << "the turned band reaches the top";
        EXPECT_EQ(frame.at(s.area.x + 2, s.area.y + 2), kSky) << "the camera's background fills the area";
    }
}

TEST(ViewportMapping, APointerOnABarHoldsToTheNearestEdgeOfTheGame) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const Viewport v(s.outputWidth, s.outputHeight, s.gameWidth, s.gameHeight);
        ASSERT_EQ(v.area(), s.area);
        const float w = static_cast<float>(s.gameWidth), h = static_cast<float>(s.gameHeight);
        const float right = static_cast<float>(s.outputWidth), bottom = static_cast<float>(s.outputHeight);
        const float midY = static_cast<float>(s.area.y) + static_cast<float>(s.area.h) / 2.0f;
        const float midX = static_cast<float>(s.area.x) + static_cast<float>(s.area.w) / 2.0f;
        const struct {
            Vec2 output;
            Vec2 game;
        } points[] = {
            {{0.0f, midY}, {0.0f, h / 2.0f}},             // left bar, or the left edge
            {{right - 1.0f, midY}, {w, h / 2.0f}},        // right bar
            {{midX, 0.0f}, {w / 2.0f, 0.0f}},             // top bar
            {{midX, bottom - 1.0f}, {w / 2.0f, h}},       // bottom bar
            {{-40.0f, bottom + 40.0f}, {0.0f, h}},        // dragged out of the window
            {{midX, midY}, {w / 2.0f, h / 2.0f}},         // the middle stays the middle
        };
        for (const auto& p : points) {
            const Vec2 got = v.toGame(p.output);
            // A pixel of slack: the last output pixel is one pixel short of the far edge.
            EXPECT_NEAR(got.x, p.game.x, 1.0f / v.scale() + 0.5f) << p.output.x << "," << p.output.y;
            EXPECT_NEAR(got.y, p.game.y, 1.0f / v.scale() + 0.5f) << p.output.x << "," << p.output.y;
            EXPECT_GE(got.x, 0.0f);
            EXPECT_LE(got.x, w);
            EXPECT_GE(got.y, 0.0f);
            EXPECT_LE(got.y, h);
        }
        const Vec2 corner = v.toOutput({w, h});
        EXPECT_FLOAT_EQ(corner.x, static_cast<float>(s.area.x + s.area.w));
        EXPECT_NEAR(corner.y, static_cast<float>(s.area.y + s.area.h), 0.5f);
    }
}

TEST(SoftwareDrawing, AScaledPictureHasNoSeams) {
    // A large horizontal ramp drawn half again as large: every column stays one colour top to
    // bottom and the ramp keeps rising, with no cut along the quad's diagonal or strip at its edges.
    constexpr int kPicture = 720, kDrawn = 1080;
    Image ramp(kPicture, kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) ramp.at(x, y) = {static_cast<std::uint8_t>(x * 255 / kPicture), 90, 40, 255};
    const engine::Texture texture(std::move(ramp), "ramp");
    auto backend = engine::SdlRenderBackend::offscreen(kDrawn, kDrawn);
    backend->begin(Color::black());
    const Color white = Color::white();
    constexpr float d = kDrawn;
    const engine::Vertex quad[4] = {{{0, d}, white, {0, 1}}, {{d, d}, white, {1, 1}},
                                    {{d, 0}, white, {1, 0}}, {{0, 0}, white, {0, 0}}};
    backend->drawQuad(&texture, quad);
    backend->end();
    Image frame;
    ASSERT_TRUE(backend->readPixels(frame));
    for (int x = 0; x < kDrawn; ++x) {
        for (int y = 1; y < kDrawn; ++y) {
            ASSERT_EQ(frame.at(x, y), frame.at(x, 0)) << x << "," << y;
        }
        if (x > 0) {
            ASSERT_GE(frame.at(x, 0).r, frame.at(x - 1, 0).r) << x;
        }
    }
    EXPECT_EQ(frame.at(kDrawn - 1, kDrawn / 2).g, 90) << "the picture reaches the far edge";
}

TEST(SoftwareDrawing, APieceOfNoTexelsStretchesItsEdgeLine) {
    // The middle row of a frame whose top and bottom borders meet spans no texels: it is drawn
    // with the texel line at its edge, never left out.
    Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.at(x, y) = y < 2 ? kRed : kSky;
    const engine::Texture texture(std::move(picture), "frame");
    auto backend = engine::SdlRenderBackend::offscreen(40, 40);
    backend->begin(Color::black());
    const Color white = Color::white();
    const engine::Vertex band[4] = {{{0, 30}, white, {0, 0.5f}}, {{40, 30}, white, {1, 0.5f}},
                                    {{40, 10}, white, {1, 0.5f}}, {{0, 10}, white, {0, 0.5f}}};
    backend->drawQuad(&texture, band);
    backend->end();
    Image frame;
    ASSERT_TRUE(backend->readPixels(frame));
    for (const int y : {11, 20, 29}) EXPECT_NE(frame.at(20, y), (Image::Pixel{0, 0, 0, 255})) << y;
    EXPECT_EQ(frame.at(20, 5), (Image::Pixel{0, 0, 0, 255})) << "nothing outside the band";
}

}  // namespace
