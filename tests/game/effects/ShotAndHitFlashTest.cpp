/*
 * Checks the white blink of a hit ball, the cannon's muzzle flash and the drawn size of a bullet.
 * The ball and bullet tests judge by rendered pixels, comparing screenshots around one change, so
 * whatever else is in the picture has to hold still between them. The muzzle test reads the flash
 * component directly instead, playing it three times in a row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/QuickFlash.h"
#include "game/weapons/Bullet.h"
#include "tests/game/field/FieldFixture.h"

namespace {

using engine::Vec2;

class ShotAndHitFlashTest : public field_tests::FieldTest {
protected:
    // Screen y counts upwards while image rows count down, so the row is flipped: p.y = 0 reads
    // row height - 1. The point must lie in view, as nothing here checks the bounds.
    engine::Rgba8 pixelAt(const engine::Image& shot, Vec2 point) {
        const Vec2 p = engine::Camera::main()->worldToScreen(point);
        return shot.at(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
    }
    // White raises all three channels, so the smallest one shows the blink whatever the tint:
    // (250, 40, 60) gives 40.
    static int weakest(engine::Rgba8 p) { return std::min({p.r, p.g, p.b}); }

    quenvale::Canon& firingCanon() {
        canon().gameObject().setActive(true);
        step();
        return canon();
    }
};

TEST_F(ShotAndHitFlashTest, ABallBlinksWhiteWhenHitAndReturnsToItsColour) {
    quenvale::Ball& ball = makeBall(2, 20.0f, {0.0f, 0.5f});
    // Keeps gravity from moving the ball, because the cheek point is worked out once and used for
    // all three shots.
    ball.Body->setKinematic(true);
    ASSERT_TRUE(ball.HitFlash);
    step();
    const Vec2 cheek = ball.transform().position() + Vec2{0.7f, -0.1f} * ball.WorldRadius();
    const engine::Rgba8 before = pixelAt(screenshot(), cheek);

    ball.Bleed(1.0f);
    EXPECT_GT(weakest(pixelAt(screenshot(), cheek)), weakest(before) + 80) << "white over the hit-point colour";
    stepSeconds(0.4);  // past the flash, the pulse and the drops
    const engine::Rgba8 after = pixelAt(screenshot(), cheek);
    // The spin turns the shading a little under the point.
    EXPECT_NEAR(after.r, before.r, 16);
    EXPECT_NEAR(after.g, before.g, 16);
    EXPECT_NEAR(after.b, before.b, 16);
    EXPECT_FALSE(ball.HitFlash->Playing());
}

TEST_F(ShotAndHitFlashTest, EveryRowBlinksTheSameMuzzleFlash) {
    quenvale::Canon& gun = firingCanon();
    ASSERT_TRUE(gun.MuzzleFlash);
    const quenvale::QuickFlash* flash = gun.MuzzleFlash.get();
    for (int row = 0; row < 3; ++row) {
        gun.SpawnBullet(gun.BulletEmiter->position(), 1 + row);
        EXPECT_TRUE(flash->Playing());
        EXPECT_GT(flash->SpriteView->color.a, 0.9f);
        stepSeconds(0.12);
        EXPECT_FALSE(flash->Playing());
        EXPECT_FLOAT_EQ(flash->SpriteView->color.a, 0.0f);
    }
    EXPECT_EQ(gun.MuzzleFlash.get(), flash) << "replayed, never made again";
}

TEST_F(ShotAndHitFlashTest, ABulletIsDrawnLargeEnoughToFollowAtPhoneSize) {
    quenvale::Canon& gun = firingCanon();
    const Vec2 at{-1.5f, 1.5f};  // clear of the cannon
    gun.SpawnBullet(at, 1);
    std::vector<quenvale::Bullet*> flying;
    for (auto* bullet : field().gameObject().getComponentsInChildren<quenvale::Bullet>(false)) flying.push_back(bullet);
    ASSERT_EQ(flying.size(), 1u);
    flying[0]->transform().setPosition(at);  // still in the middle of its fan-out: put it in place
    const engine::Image shown = screenshot();
    // No step runs between the two shots, so the pixels that differ are the bullet's own.
    flying[0]->SpriteView->color.a = 0.0f;
    const engine::Image bare = screenshot();

    // The box starts inside out, so the first differing pixel sets all four sides. With no such
    // pixel x1 stays -1, which the assertion after the loop catches.
    int x0 = shown.width(), x1 = -1, y0 = shown.height(), y1 = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const engine::Rgba8 a = shown.at(x, y), b = bare.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 90) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0);
    EXPECT_GE(x1 - x0 + 1, 15) << "wide enough to see";
    EXPECT_GE(y1 - y0 + 1, 40) << "long enough to see";
}

}  // namespace
