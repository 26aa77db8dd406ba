/*
 * Follows single bullets through a physics field, from firing through flight to a hit or an exit
 * above the top, and on to their reuse from the pool. Each test places the muzzle first, arms a
 * bullet with fire, advances fixed steps and then reads ball health, position or active state. The
 * muzzle must come first because a bullet starts at the muzzle's x, whatever place it is given.
 */
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "game/weapons/VemoPool.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using quenvale::VemoPool;
using testing_support::WeaponsFixture;

class BulletTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        canon = &makeCanon();
        fixedSteps();
    }

    /// A bullet armed by the cannon, its row place at `at` (it starts at the muzzle's x).
    quenvale::Bullet& fire(engine::Vec2 at) {
        engine::GameObject& made = VemoPool::Spawn(&bulletTemplate(), &field->transform());
        made.transform().setLocalScale({canon->_canonScale, canon->_canonScale});
        // Set before SetInfo, which moves x back to the muzzle and keeps this x as the goal of the
        // spread: placed at -0.3 with the muzzle at 0, a bullet reads 0 at once and -0.3 six steps
        // later.
        made.transform().setPosition(at);
        auto& bullet = *made.getComponent<quenvale::Bullet>();
        bullet.SetInfo(*canon, field->VertExtent);
        return bullet;
    }

    /// Puts the muzzle at `x` so a bullet starts there.
    void muzzleAt(float x) { canon->BulletEmiter->setPosition({x, canon->BulletEmiter->position().y}); }

    quenvale::Canon* canon = nullptr;
};

TEST_F(BulletTest, HurtsOnlyOneOfTwoBallsItOverlaps) {
    quenvale::Ball& first = makeBall({0.0f, 1.0f}, 10.0f);
    quenvale::Ball& second = makeBall({0.0f, 1.0f}, 10.0f);
    canon->FirePower = 2.0f;
    muzzleAt(0.0f);
    quenvale::Bullet& bullet = fire({0.0f, 1.0f});
    fixedSteps();
    // Either ball may take the hit, so the sum is checked: 20 - 2 = 18, while hitting both would
    // leave 16.
    EXPECT_FLOAT_EQ(first.Hearth + second.Hearth, 18.0f);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
}

TEST_F(BulletTest, FliesThroughABallStillOutsideTheField) {
    const float outside = kHorz + 1.0f;
    quenvale::Ball& ball = makeBall({outside, 0.0f}, 10.0f);
    ASSERT_FALSE(ball.OnFrameGame());
    muzzleAt(outside);
    quenvale::Bullet& bullet = fire({outside, 0.0f});
    fixedSteps(3);
    EXPECT_FLOAT_EQ(ball.Hearth, 10.0f);
    EXPECT_TRUE(bullet.gameObject().activeSelf());
}

TEST_F(BulletTest, KeepsTheDamageOfTheMomentItWasFired) {
    quenvale::Ball& ball = makeBall({0.0f, 2.0f}, 10.0f);
    canon->FirePower = 1.5f;
    muzzleAt(0.0f);
    quenvale::Bullet& bullet = fire({0.0f, 0.0f});
    canon->FirePower = 50.0f;  // an upgrade while it flies
    EXPECT_FLOAT_EQ(bullet.Damage(), 1.5f);
    fixedSteps(15);
    // 10 - 1.5 = 8.5; damage read at impact would have taken 50.
    EXPECT_FLOAT_EQ(ball.Hearth, 8.5f);
}

TEST_F(BulletTest, GoesBackToThePoolOnlyAboveTheTopByItsHeightAndIsReused) {
    muzzleAt(0.0f);
    quenvale::Bullet& bullet = fire({0.0f, kVert});
    const float height = bullet.BoxShape->size().y;
    engine::Ref<engine::GameObject> handle = &bullet.gameObject();
    float y = kVert;
    // y is the height after the latest step, so the bullet must stay active up to and including
    // the limit and be inactive right after the first step that passes it.
    while (y <= kVert + height) {
        ASSERT_TRUE(bullet.gameObject().activeSelf()) << "at y " << y;
        fixedSteps();
        y = bullet.transform().position().y;
    }
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    fixedSteps(3);
    ASSERT_TRUE(handle) << "pooled, never destroyed";
    EXPECT_EQ(&fire({0.0f, 0.0f}).gameObject(), handle.get());
}

TEST_F(BulletTest, RisesStraightUpAtTheCannonsSpeed) {
    muzzleAt(0.0f);
    quenvale::Bullet& bullet = fire({0.0f, 0.0f});
    fixedSteps();
    const float y0 = bullet.transform().position().y;
    fixedSteps(10);
    EXPECT_NEAR(bullet.transform().position().y - y0, canon->BulletVelocity.y * 10.0f * kStep, 1e-4f);
    EXPECT_NEAR(bullet.transform().position().x, 0.0f, 1e-6f);
}

TEST_F(BulletTest, AReusedBulletSpreadsAfreshFromTheMuzzle) {
    muzzleAt(0.0f);
    quenvale::Bullet& first = fire({0.3f, 0.0f});
    fixedSteps(2);  // returned halfway through its spread, as on an early hit
    first.Despawn();
    quenvale::Bullet& again = fire({-0.3f, 0.0f});
    // Only the same object coming back can show that no half-finished spread survives reuse.
    ASSERT_EQ(&again, &first);
    EXPECT_FLOAT_EQ(again.transform().position().x, 0.0f);
    fixedSteps(6);
    EXPECT_NEAR(again.transform().position().x, -0.3f, 1e-5f);
}

}  // namespace
