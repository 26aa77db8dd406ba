/*
 * Renders a scene of effects in mid-animation and compares it with a picture of the same scene
 * before they started. The fixture adds a camera and a background, screenshot() draws the present
 * state into an image, and changedPixels() counts the differences within a box given in world
 * units. The order matters: the balls are placed and the first picture is taken before an effect
 * starts, so that the changed pixels can be put down to the effects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/art/Backgrounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/effects/TextBlood.h"
#include "game/effects/TextCoin.h"
#include "tests/game/effects/EffectsFixture.h"

namespace effects_tests {
namespace {

/// The play view (camera size 5 on 720 x 1280) over a scenery background, drawn offscreen.
class EffectsLookTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        engine::Screen::setSize(720, 1280);
        GameObject::create("Camera").addComponent<engine::Camera>().orthographicSize = 5.0f;
        GameObject& background = GameObject::create("Background");
        background.transform().setLocalScale({1.3f, 1.3f});
        auto& view = background.addComponent<engine::SpriteRenderer>();
        view.sprite = content::kit::paint::sprite(content::art::backgroundSpritePath(2));
        view.sortingOrder = -100;
    }

    // Uses an offscreen backend for this one frame and puts a null backend in its place
    // afterwards. The pixels are read before that, since the second setBackend replaces the
    // backend that drew them.
    engine::Image screenshot() {
        auto& renderer = world->service<engine::RenderSystem>();
        renderer.setBackend(engine::SdlRenderBackend::offscreen(720, 1280));
        renderer.renderFrame();
        engine::Image pixels;
        EXPECT_TRUE(renderer.backend()->readPixels(pixels));
        renderer.setBackend(std::make_unique<engine::NullRenderBackend>());
        return pixels;
    }

    /// Pixels that differ clearly between the two pictures inside the world box around `centre`.
    static int changedPixels(const engine::Image& a, const engine::Image& b, Vec2 centre, float halfSide) {
        const engine::Camera& camera = *engine::Camera::main();
        const Vec2 low = camera.worldToScreen(centre - Vec2{halfSide, halfSide});
        const Vec2 high = camera.worldToScreen(centre + Vec2{halfSide, halfSide});
        int changed = 0;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                // Screen y counts up from the bottom while image rows count down from the top:
                // with a height of 1280, y 0 is row 1279.
                const int row = a.height() - 1 - y;
                const engine::Rgba8 p = a.at(x, row), q = b.at(x, row);
                // Sums the three channel differences: 20 in each gives 60 and does not count, 21
                // in each gives 63 and does.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
            }
        return changed;
    }
};

/// A burst, a dust cloud, drops, a rocket flash, a power-up and both texts part-way through;
/// with QUENVALE_EFFECTS_SHOT set the frame is written there.
TEST_F(EffectsLookTest, EffectsDrawOverThePlayfieldMidAnimation) {
    quenvale::Ball& hit = makeBall(2, 1.6875f, {-1.2f, 1.8f}, engine::Color::rgb8(9, 213, 255));
    // Half the scale, 0.5625, is the ball's radius, so its lower edge is at -3.75, where the dust
    // is looked for.
    quenvale::Ball& landing = makeBall(1, 1.125f, {1.4f, -3.75f + 0.5625f}, engine::Color::rgb8(135, 225, 9));
    quenvale::Ball& bursting = makeBall(3, 2.475f, {0.6f, 0.9f});
    // Hidden before the first picture, so the ball's own pixels are not taken for the burst.
    bursting.gameObject().setActive(false);
    // Below 10 shots a second, so each StartBleed sheds four or five drops.
    setFireSpeed(8.0f);
    step();
    const engine::Image before = screenshot();

    controller->StartExploEffect(bursting);
    controller->StartDustEffect(landing);
    controller->StartRocketEff({-1.8f, -1.0f});
    controller->StartPowerUpEff({-0.4f, -3.75f});
    // The starts are staggered: at the second picture the first four effects have run 4 + 3 * 2 +
    // 3 = 13 frames and the texts 3.
    step(4);
    for (int i = 0; i < 3; ++i) {
        controller->StartBleed(hit);
        step(2);
    }
    auto& number = *prefab(content::effects::kTextBloodPrefab)
                        ->instantiate(&controller->transform())
                        .getComponent<quenvale::TextBlood>();
    number.StartEffect(250, {-1.2f, 3.0f}, 1.0f);
    auto& coin = *prefab(quenvale::DATA_RESOURCES::PREFAB::TEXT_COIN)
                      ->instantiate(&controller->transform())
                      .getComponent<quenvale::TextCoin>();
    coin.StartEffect(12, {1.9f, -3.2f}, 0.15625f, 0.3125f);
    step(3);
    const engine::Image shot = screenshot();
    if (const char* path = std::getenv("QUENVALE_EFFECTS_SHOT")) {
        std::string error;
        EXPECT_TRUE(engine::writePng(shot, path, error)) << error;
    }
    EXPECT_GT(changedPixels(before, shot, bursting.transform().position(), 1.5f), 3000) << "burst";
    EXPECT_GT(changedPixels(before, shot, {1.4f, -3.75f}, 0.6f), 300) << "dust";
    EXPECT_GT(changedPixels(before, shot, {-1.8f, -1.0f}, 0.4f), 300) << "rocket flash";
}

}  // namespace
}  // namespace effects_tests
