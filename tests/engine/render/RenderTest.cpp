/*
 * Checks the path from camera to picture: first the mapping between screen pixels and world units,
 * then the pixels of a whole frame. The frame test puts a camera, two sprites and a line into the
 * world, gives the render system an offscreen SDL backend, runs a step and reads the picture back.
 * The screen size, camera and backend must be in place before that step, because it draws the
 * frame.
 */
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using testing_support::EngineTest;

class RenderTest : public EngineTest {
protected:
    engine::Camera& makeCamera(float size, Vec2 at = {}) {
        auto& o = GameObject::create("Camera");
        o.transform().setPosition(at);
        auto& cam = o.addComponent<engine::Camera>();
        cam.orthographicSize = size;
        return cam;
    }
    static std::shared_ptr<engine::Sprite> square(Color c, int pixels) {
        auto tex = std::make_shared<engine::Texture>(engine::Image(pixels, pixels, engine::Image::toPixel(c)), "square");
        return engine::Sprite::fromTexture(tex, static_cast<float>(pixels));  // one world unit wide
    }
};

TEST_F(RenderTest, ScreenToWorldRoundTripsAtSeveralScreenSizes) {
    struct Case {
        int w, h;
        float size;
        Vec2 cam;
    };
    const Case cases[] = {{720, 1280, 8.0f, {0, 0}}, {1080, 1920, 8.0f, {1, -2}}, {480, 640, 5.0f, {0, 3}},
                          {1280, 720, 3.0f, {0, 0}}};
    for (const Case& c : cases) {
        restart();
        engine::Screen::setSize(c.w, c.h);
        auto& cam = makeCamera(c.size, c.cam);
        // The screen centre is the camera and the top edge is orthographicSize above it.
        const Vec2 centre = cam.screenToWorld({c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(centre.x, c.cam.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.cam.y, 1e-4f);
        // Screen y grows upwards here, so y = h is the top edge.
        EXPECT_NEAR(cam.screenToWorld({0, static_cast<float>(c.h)}).y, c.cam.y + c.size, 1e-4f);
        // Half the visible width is the size times the aspect ratio: for 720 x 1280 and size 8
        // that is 8 * 720 / 1280 = 4.5 units left of the camera.
        EXPECT_NEAR(cam.screenToWorld({0, 0}).x, c.cam.x - c.size * c.w / c.h, 1e-4f);
        for (Vec2 p : {Vec2{0, 0}, Vec2{13, 200}, Vec2{static_cast<float>(c.w), static_cast<float>(c.h)}}) {
            const Vec2 back = cam.worldToScreen(cam.screenToWorld(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f) << c.w << "x" << c.h;
            EXPECT_NEAR(back.y, p.y, 1e-2f) << c.w << "x" << c.h;
        }
    }
}

TEST_F(RenderTest, OffscreenFrameDrawsBySortOrderThenCreation) {
    engine::Screen::setSize(200, 400);
    // The size is half the visible height, so 400 pixels span 4 units.
    auto& cam = makeCamera(2.0f);  // 100 pixels per unit
    cam.backgroundColor = Color::rgb8(0, 0, 255);

    auto& red = GameObject::create("Red").addComponent<engine::SpriteRenderer>();
    red.sprite = square(Color::rgb8(255, 0, 0), 16);
    red.sortingOrder = 5;
    auto& green = GameObject::create("Green").addComponent<engine::SpriteRenderer>();
    green.sprite = square(Color::rgb8(0, 255, 0), 16);  // made later but drawn first: lower order
    // A quarter unit is 25 pixels: red covers columns 50 to 150 and green 75 to 175, so column 100
    // lies in both and column 165 in green alone.
    green.transform().setLocalPosition({0.25f, 0});
    auto& line = GameObject::create("Line").addComponent<engine::LineRenderer>();
    line.start = {-1, -1.5f};
    line.end = {1, -1.5f};
    line.width = 0.1f;
    line.color = Color::rgb8(255, 255, 0);

    auto& system = world->service<engine::RenderSystem>();
    system.setBackend(engine::SdlRenderBackend::offscreen(200, 400));
    step();
    engine::Image frame;
    ASSERT_TRUE(system.backend()->readPixels(frame));
    ASSERT_EQ(frame.width(), 200);

    // The picture's rows count downwards, unlike screen y, so the line at -1.5 units lies around
    // row 200 + 150 = 350, about 10 pixels thick.
    const auto at = [&](int x, int y) { return frame.at(x, y); };
    EXPECT_EQ(at(100, 200), (engine::Image::Pixel{255, 0, 0, 255})) << "red covers green where they overlap";
    EXPECT_EQ(at(165, 200), (engine::Image::Pixel{0, 255, 0, 255})) << "green sticks out to the right";
    EXPECT_EQ(at(10, 10), (engine::Image::Pixel{0, 0, 255, 255})) << "background";
    EXPECT_EQ(at(100, 350), (engine::Image::Pixel{255, 255, 0, 255})) << "line 1.5 units below the centre";
}

}  // namespace
