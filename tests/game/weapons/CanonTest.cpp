#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using quenvale::Game_Status;
using testing_support::WeaponsFixture;

class CanonTest : public WeaponsFixture {
protected:
    /// Presses at the cannon so it stays where it is.
    void holdFingerOnCanon(const quenvale::Canon& canon) { press(screenPointAt(canon.transform().position())); }

    /// Bullets spawned in each of `steps` fixed steps (bullets never leave on a field this tall).
    std::vector<int> rowsPerStep(int steps) {
        field->VertExtent = 1000.0f;
        std::vector<int> rows;
        std::size_t before = liveBullets().size();
        for (int i = 0; i < steps; ++i) {
            fixedSteps();
            const std::size_t now = liveBullets().size();
            rows.push_back(static_cast<int>(now - before));
            before = now;
        }
        return rows;
    }
};

struct RateCase {
    float fireSpeed;
    int minShots;  // shots in one second of 50 steps
    int maxShots;
    std::vector<int> rowPattern;  // bullets per shot, repeating
};

class CanonRateTest : public CanonTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CanonRateTest, FiresRowsAtTheCappedRateStartingAtOnce) {
    const RateCase& c = GetParam();
    quenvale::Canon& canon = makeCanon();
    canon.FireSpeed = c.fireSpeed;
    canon.MaxSpeed = 40.0f;
    holdFingerOnCanon(canon);

    const std::vector<int> perStep = rowsPerStep(50);
    EXPECT_GT(perStep[0], 0) << "the first shot falls on the first step the finger is down";
    std::vector<int> rows;
    for (int n : perStep)
        if (n > 0) rows.push_back(n);
    EXPECT_GE(static_cast<int>(rows.size()), c.minShots);
    EXPECT_LE(static_cast<int>(rows.size()), c.maxShots);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], c.rowPattern[i % c.rowPattern.size()]) << "shot " << i;
    EXPECT_TRUE(canon.IsShooting());
}

// A 1/40 s interval rounds up to two 0.02 s steps: 25 shots a second.
INSTANTIATE_TEST_SUITE_P(FireSpeeds, CanonRateTest,
                         ::testing::Values(RateCase{10.0f, 9, 10, {1}}, RateCase{40.0f, 25, 25, {1}},
                                           RateCase{80.0f, 25, 25, {2}}, RateCase{100.0f, 25, 25, {2, 3}}));

TEST_F(CanonTest, ARowLeavesTheMuzzleAndFansOutOneWidthApart) {
    quenvale::Canon& canon = makeCanon();
    canon.FireSpeed = 120.0f;  // three bullets a row
    holdFingerOnCanon(canon);
    fixedSteps();
    std::vector<quenvale::Bullet*> row = liveBullets();
    ASSERT_EQ(row.size(), 3u);
    const float muzzleX = canon.BulletEmiter->position().x;
    const float w = row[0]->Width();
    EXPECT_GT(w, 0.0f);
    for (auto* bullet : row) EXPECT_LT(std::abs(bullet->transform().position().x - muzzleX), w * 0.5f);

    fixedSteps(6);  // past the 0.1 s spread
    std::vector<float> xs;
    for (auto* bullet : row) xs.push_back(bullet->transform().position().x - muzzleX);
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -w, 1e-4f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-4f);
    EXPECT_NEAR(xs[2], w, 1e-4f);
}

TEST_F(CanonTest, IsScaledToAnEighthOfTheFieldAndStandsOnTheGround) {
    quenvale::Canon& canon = makeCanon();
    EXPECT_NEAR(canon._canonScale, kHorz / 4.0f, 1e-5f);
    const engine::Bounds2D box = canon.BoxShape->bounds();
    EXPECT_NEAR(box.size().x, 2.0f * kHorz / 8.0f, 1e-4f);
    EXPECT_NEAR(box.min().y, kGroundTop, 1e-4f);
    EXPECT_GT(canon.BulletEmiter->position().y, box.max().y) << "the muzzle is above the chassis";
}

TEST_F(CanonTest, AFingerBeyondTheScreenEdgeStopsTheCannonAtTheFieldEdge) {
    struct Case {
        float screenX;
        float side;
    };
    for (const Case c : {Case{-300.0f, -1.0f}, Case{1100.0f, 1.0f}}) {
        quenvale::Canon& canon = makeCanon();
        press({c.screenX, 600.0f});
        fixedSteps(40);
        const engine::Bounds2D box = canon.BoxShape->bounds();
        const float edge = c.side > 0.0f ? box.max().x : box.min().x;
        EXPECT_NEAR(edge, c.side * kHorz, 1e-3f) << c.screenX;
        release({c.screenX, 600.0f});
        fixedSteps();
        engine::destroy(canon.gameObject());
        fixedSteps();
    }
}

TEST_F(CanonTest, HeadsForThePointUnderTheFingerSixtyPercentEachStep) {
    quenvale::Canon& canon = makeCanon();
    fixedSteps(15);  // the reset slide is over
    press(screenPointAt({1.0f, 0.0f}));
    fixedSteps();
    EXPECT_NEAR(canon.transform().position().x, 0.6f, 1e-4f);
    fixedSteps();
    EXPECT_NEAR(canon.transform().position().x, 0.84f, 1e-4f);
}

TEST_F(CanonTest, WhileWaitingItMovesButDoesNotFire) {
    quenvale::Canon& canon = makeCanon();
    play->GameStatus = Game_Status::WAIT;
    press(screenPointAt({1.5f, 0.0f}));
    fixedSteps(40);
    EXPECT_NEAR(canon.transform().position().x, 1.5f, 1e-3f);
    EXPECT_TRUE(liveBullets().empty());
    EXPECT_FALSE(canon.IsShooting());
}

TEST_F(CanonTest, FiringShowsTheShootAnimationUntilTheFingerLifts) {
    quenvale::Canon& canon = makeCanon();
    auto current = [&] { return canon.Skeleton->state().getCurrent(0)->animation().name(); };
    EXPECT_EQ(current(), "idle");
    holdFingerOnCanon(canon);
    fixedSteps();
    EXPECT_EQ(current(), "shoot");
    release(screenPointAt(canon.transform().position()));
    fixedSteps();
    EXPECT_EQ(current(), "idle");
    EXPECT_FALSE(canon.IsShooting());
}

TEST_F(CanonTest, AnUnknownAnimationClearsTheTracks) {
    quenvale::Canon& canon = makeCanon();
    canon.SetAnim("no such animation");
    EXPECT_EQ(canon.Skeleton->state().getCurrent(0), nullptr);
}

TEST_F(CanonTest, WheelsTurnWithThePositionAcrossTheField) {
    quenvale::Canon& canon = makeCanon();
    press(screenPointAt({1.5f, 0.0f}));
    fixedSteps(40);
    for (engine::Slot* wheel : {canon.LeftWheel, canon.RightWheel}) {
        ASSERT_NE(wheel, nullptr);
        const float x = canon.Skeleton->boneWorldPosition(wheel->bone()).x;
        EXPECT_NEAR(wheel->bone().rotation, -140.0f * x, 1e-2f);
    }
    EXPECT_NE(canon.LeftArm, nullptr);
    EXPECT_NE(canon.RightArm, nullptr);
}

struct ShieldCase {
    float secondsBeforeTouch;  // after a 3 s shield
    bool endsRun;
};

class CanonShieldTest : public CanonTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(CanonShieldTest, OnlyTheLastTenthOfTheShieldLetsABallThrough) {
    const ShieldCase c = GetParam();
    quenvale::Canon& canon = makeCanon();
    quenvale::Ball& ball = makeBall({0.0f, 3.0f}, 10.0f);
    canon.TimeImmortal = 3.0f;
    fixedSteps(static_cast<int>(std::lround(c.secondsBeforeTouch / kStep)));
    EXPECT_TRUE(shield->activeSelf());
    EXPECT_EQ(shield->transform().position(), canon.transform().position());

    ball.transform().setPosition({0.0f, kGroundTop + 0.3f});
    fixedSteps(2);
    EXPECT_EQ(play->GameStatus, c.endsRun ? Game_Status::GAMEOVER : Game_Status::PLAYING);
}

INSTANTIATE_TEST_SUITE_P(Shield, CanonShieldTest,
                         ::testing::Values(ShieldCase{0.02f, false}, ShieldCase{2.86f, false},
                                           ShieldCase{2.94f, true}));

TEST_F(CanonTest, AContactThatBeganUnderTheShieldDoesNotEndTheRunWhenItRunsOut) {
    quenvale::Canon& canon = makeCanon();
    canon.TimeImmortal = 3.0f;
    makeBall({0.0f, kGroundTop + 0.3f}, 10.0f);
    fixedSteps(static_cast<int>(3.5f / kStep));
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_EQ(canon.TimeImmortal, 0.0f);
    EXPECT_EQ(play->GameStatus, Game_Status::PLAYING);
}

TEST_F(CanonTest, OnlyBallsAndBombsEndTheRun) {
    struct Case {
        const char* tag;
        bool endsRun;
    };
    for (const Case c : {Case{"coin", false}, Case{"bullet", false}, Case{"bomb", true}, Case{"ball", true}}) {
        play->GameStatus = Game_Status::PLAYING;
        quenvale::Canon& canon = makeCanon();
        engine::GameObject& other = engine::GameObject::create(c.tag);
        other.setTag(c.tag);
        other.addComponent<engine::Rigidbody2D>().setGravityScale(0.0f);
        other.addComponent<engine::CircleCollider2D>().setRadius(0.2f);
        other.transform().setPosition({0.0f, kGroundTop + 0.3f});
        fixedSteps(2);
        EXPECT_EQ(play->GameStatus, c.endsRun ? Game_Status::GAMEOVER : Game_Status::PLAYING) << c.tag;
        engine::destroy(other);
        engine::destroy(canon.gameObject());
        fixedSteps();
    }
}

TEST_F(CanonTest, ResetTakesTheSavedUpgradesAndStopsFiring) {
    quenvale::Canon& canon = makeCanon();
    holdFingerOnCanon(canon);
    fixedSteps();
    ASSERT_TRUE(canon.IsShooting());
    auto& data = quenvale::Preference::Instance().DataGame;
    data.FirePower = 7.5f;
    data.FireSpeed = 55;
    canon.Reset();
    EXPECT_EQ(canon.FirePower, 7.5f);
    EXPECT_EQ(canon.FireSpeed, 55.0f);
    EXPECT_FALSE(canon.IsShooting());
    EXPECT_EQ(canon.Skeleton->state().getCurrent(0)->animation().name(), "idle");
}

TEST_F(CanonTest, RestartsTheGunSoundForEveryBullet) {
    quenvale::Canon& canon = makeCanon();
    canon.FireSpeed = 80.0f;
    holdFingerOnCanon(canon);
    fixedSteps();
    const auto& heard = world->service<engine::AudioSystem>().recorded();
    const auto plays = std::count_if(heard.begin(), heard.end(), [](const engine::AudioEvent& e) {
        return e.kind == engine::AudioEvent::Kind::Play && e.sourceName == "Gun";
    });
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(gun->isPlaying());
}

}  // namespace
