/*
 * Runs the laser arms of a real cannon in fixed steps and checks how much Hearth balls lose and
 * where the beam's marker comes to rest. SetUp makes the cannon and keeps its plugin;
 * fireWithBeamsStill then starts the fire and freezes the sweep, so a ball put in the column of
 * leftHand stands in the left beam. The sweep test skips that helper because it needs the tweens
 * alive. Times are counted in steps of 0.02 s.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/weapons/LaserHit.h"
#include "game/weapons/LazeBullet.h"
#include "game/weapons/LazeLine.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using testing_support::WeaponsFixture;

constexpr int kLaserCannon = 5;

class LaserTest : public WeaponsFixture {
protected:
    // The base must run first, since makeCanon stores the cannon in the play controller created
    // there. A fire power of 1 keeps the sums short: 0.5 for an entry hit, 2 for a burn.
    void SetUp() override {
        WeaponsFixture::SetUp();
        canon = &makeCanon(kLaserCannon);
        plugin = dynamic_cast<quenvale::LazeBullet*>(canon->CanonPlugin.get());
        ASSERT_NE(plugin, nullptr) << "cannon 5 carries laser arms";
        canon->FirePower = 1.0f;
        fixedSteps();
    }

    /// Fires with the finger on the cannon, then stops both sweeps with the beams straight up.
    /// The cannon's bullets are taken away: only the lasers hurt.
    void fireWithBeamsStill() {
        // Must come before the press, or a first bullet could add to the damage being counted.
        canon->Bullet = nullptr;
        press(screenPointAt(canon->transform().position()));
        fixedSteps();
        ASSERT_TRUE(plugin->gameObject().activeSelf());
        for (quenvale::LazeLine* beam : {plugin->LeftLaze.get(), plugin->RightLaze.get()}) {
            engine::Transform& pivot = *beam->transform().parent();
            // Killed before the angle is set, since a live sweep tween would turn the pivot again
            // on the next step.
            engine::killTweensOf(&pivot);
            pivot.setLocalRotation(0.0f);
        }
    }

    engine::Vec2 leftHand() const { return plugin->HandLeft->transform().position(); }

    quenvale::Canon* canon = nullptr;
    quenvale::LazeBullet* plugin = nullptr;
};

// The steps add up to 15, 25, 35 and 45, so the first tick must fall between 0.3 and 0.5 s and the
// second between 0.7 and 0.9 s.
TEST_F(LaserTest, AnEnteringBallIsBurntAtOnceThenEveryTickWhileItStays) {
    fireWithBeamsStill();
    quenvale::Ball& ball = makeBall({leftHand().x, 0.0f}, 1000.0f);
    // The beam's entry hit (half the fire power) and the marker's first burn (twice it).
    fixedSteps(2);
    EXPECT_FLOAT_EQ(ball.Hearth, 1000.0f - 2.5f);
    fixedSteps(13);  // 0.3 s
    EXPECT_FLOAT_EQ(ball.Hearth, 1000.0f - 2.5f);
    fixedSteps(10);  // 0.5 s: one tick
    EXPECT_FLOAT_EQ(ball.Hearth, 1000.0f - 4.5f);
    fixedSteps(10);
    EXPECT_FLOAT_EQ(ball.Hearth, 1000.0f - 4.5f);
    fixedSteps(10);  // 0.9 s: the second tick
    EXPECT_FLOAT_EQ(ball.Hearth, 1000.0f - 6.5f);
}

TEST_F(LaserTest, TheNearestBallStopsTheBeamAndOnlyItIsBurnt) {
    fireWithBeamsStill();
    quenvale::Ball& near = makeBall({leftHand().x, -1.0f}, 1000.0f);
    // Same column but higher up, so the rising beam meets the ball at -1 first.
    quenvale::Ball& far = makeBall({leftHand().x, 2.5f}, 1000.0f);
    fixedSteps(3);
    const engine::GameObject& marker = *plugin->LeftLaze->LaserHit;
    // On the near ball's lower edge (a hurt ball swells a little).
    const engine::Vec2 fromNear = marker.transform().position() - near.transform().position();
    EXPECT_LT(fromNear.y, 0.0f);
    EXPECT_NEAR(fromNear.length(), near.WorldRadius(), 0.2f * near.WorldRadius());
    EXPECT_NEAR(plugin->LeftLaze->BeamLine->end.y, marker.transform().position().y, 1e-4f);
    EXPECT_FLOAT_EQ(near.Hearth, 1000.0f - 2.5f);
    EXPECT_FLOAT_EQ(far.Hearth, 1000.0f - 0.5f) << "behind the first ball only the beam's entry hit lands";
}

TEST_F(LaserTest, WithNothingInReachTheMarkerRestsTwentyUnitsAlongTheBeam) {
    fireWithBeamsStill();
    fixedSteps(2);
    const quenvale::LazeLine& beam = *plugin->LeftLaze;
    // Compared in local space, so the pivot's position and angle do not enter into it.
    EXPECT_FLOAT_EQ(beam.LaserHit->transform().localPosition().y, quenvale::LazeLine::kReach);
    EXPECT_NEAR(beam.BeamLine->start.x, leftHand().x, 1e-4f);
    EXPECT_NEAR(beam.BeamLine->end.y, beam.LaserHit->transform().position().y, 1e-4f);
}

TEST_F(LaserTest, BeamsSweepMirrorWise) {
    press(screenPointAt(canon->transform().position()));
    fixedSteps(50);  // 1 s: past the pause and the first swing
    const float left = plugin->LeftLaze->transform().parent()->localRotation();
    const float right = plugin->RightLaze->transform().parent()->localRotation();
    // Rules out two beams at rest, which would pass the mirror check below with 0 on both sides.
    EXPECT_GT(std::abs(left), 5.0f);
    EXPECT_NEAR(left, -right, 1e-3f);
}

TEST_F(LaserTest, BurnsNothingOutsidePlaying) {
    fireWithBeamsStill();
    quenvale::Ball& ball = makeBall({leftHand().x, 0.0f}, 1000.0f);
    fixedSteps(2);
    const float burnt = ball.Hearth;
    // Without a burn beforehand the equality checks further down would prove nothing.
    EXPECT_LT(burnt, 1000.0f);
    play->GameStatus = quenvale::Game_Status::GAMEOVER;
    // 1.2 s, time enough for more ticks if the marker were still burning.
    fixedSteps(60);
    EXPECT_FALSE(plugin->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ball.Hearth, burnt);
    play->GameStatus = quenvale::Game_Status::PAUSE;
    fixedSteps(30);
    EXPECT_FALSE(plugin->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ball.Hearth, burnt);
}

TEST_F(LaserTest, ABallOutsideTheFieldTakesNothingButStillRestartsTheTick) {
    fireWithBeamsStill();
    // The left beam turned 30 degrees outwards reaches past the field's left edge.
    engine::Transform& pivot = *plugin->LeftLaze->transform().parent();
    pivot.setLocalRotation(30.0f);
    quenvale::Ball& ball = makeBall({0.0f, 0.0f}, 1000.0f);
    // The whole ball lies beyond the left edge, with 0.2 to spare past its radius.
    const float x = -(kHorz + ball.WorldRadius() + 0.2f);
    // Length along the tilted beam to that x: a sideways gap of 2 gives 2 / sin 30 = 4, and the
    // height gained is 4 * cos 30, about 3.46.
    const float along = (leftHand().x - x) / std::sin(30.0f * engine::kDegToRad);
    ball.transform().setPosition({x, leftHand().y + along * std::cos(30.0f * engine::kDegToRad)});
    ASSERT_FALSE(ball.OnFrameGame());
    fixedSteps(100);
    EXPECT_FLOAT_EQ(ball.Hearth, 1000.0f);
    const auto& marker = *plugin->LeftLaze->LaserHit;
    EXPECT_LT((marker.transform().position() - ball.transform().position()).length(), ball.WorldRadius() + 0.01f);
    // After 2 s a timer that never restarted would be far above one tick; 0.03 leaves room for a
    // step of overshoot.
    EXPECT_LT(marker.getComponent<quenvale::LaserHit>()->TimeStay(), quenvale::LaserHit::kTickSeconds + 0.03f);
}

}  // namespace
