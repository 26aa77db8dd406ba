/*
 * Checks when rocket pods launch, what a rocket does on contact and how it returns to its pool.
 * Launch timing is tested by holding and lifting the finger on the cannon, while the flight and
 * damage tests call SpawnRocket directly to choose the starting point. Results are read by
 * searching the world for live rockets and smoke sprites, so anything put back in the pool drops
 * out of the counts.
 */
#include <vector>

#include "content/cannons/CannonWeapons.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/RocketBullet.h"
#include "game/weapons/RocketPlugin.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using testing_support::WeaponsFixture;

constexpr int kRocketCannon = 3;

class RocketTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        canon = &makeCanon(kRocketCannon);
        plugin = dynamic_cast<quenvale::RocketPlugin*>(canon->CanonPlugin.get());
        ASSERT_NE(plugin, nullptr) << "cannon 3 carries rocket pods";
        fixedSteps();
    }

    std::vector<quenvale::RocketBullet*> liveRockets() const {
        return world->findObjectsOfType<quenvale::RocketBullet>();
    }
    // Puffs are recognised by their sorting order alone, so another sprite drawn at that order
    // would be counted too.
    int livePuffs() const {
        int puffs = 0;
        for (const engine::SpriteRenderer* view : world->findObjectsOfType<engine::SpriteRenderer>())
            if (view->sortingOrder == content::cannons::kRocketSmokeSortingOrder) ++puffs;
        return puffs;
    }

    void holdFinger() { press(screenPointAt(canon->transform().position())); }
    void liftFinger() { release(screenPointAt(canon->transform().position())); }

    /// Fixed steps (one frame each) until rockets fly, at most `limit`; the steps taken.
    int stepsUntilRockets(int limit) {
        for (int i = 1; i <= limit; ++i) {
            fixedSteps();
            if (!liveRockets().empty()) return i;
        }
        // No launch within the limit; -1 also fails a caller's lower bound.
        return -1;
    }

    quenvale::Canon* canon = nullptr;
    quenvale::RocketPlugin* plugin = nullptr;
};

TEST_F(RocketTest, PodsShowOnlyWhileFiringAndLaunchPairsAtTheirInterval) {
    field->VertExtent = 1000.0f;  // nothing leaves the top
    EXPECT_FALSE(plugin->gameObject().activeSelf());
    holdFinger();
    // 0.83 s after the first shot (about 42 frames of 0.02 s), then every 1.67 s.
    const int first = stepsUntilRockets(60);
    EXPECT_TRUE(plugin->gameObject().activeSelf());
    // 0.83 / 0.02 is 41.5, so the launch is due around step 42; the window allows for rounding.
    EXPECT_GE(first, 41);
    EXPECT_LE(first, 44);
    const std::vector<quenvale::RocketBullet*> pair = liveRockets();
    ASSERT_EQ(pair.size(), 2u);
    // Relies on the search listing the left rocket before the right one.
    EXPECT_LT(pair[0]->transform().position().x, canon->transform().position().x);
    EXPECT_GT(pair[1]->transform().position().x, canon->transform().position().x);
    // 80 steps are 1.60 s, just short of the interval; the 6 after them bring it to 1.72 s, just
    // past it.
    fixedSteps(80);
    EXPECT_EQ(liveRockets().size(), 2u) << "no second pair before 1.67 s";
    fixedSteps(6);
    EXPECT_EQ(liveRockets().size(), 4u);
    liftFinger();
    fixedSteps();
    EXPECT_FALSE(plugin->gameObject().activeSelf());
}

TEST_F(RocketTest, BurstsShorterThanTheFirstLaunchNeverLaunch) {
    for (int burst = 0; burst < 4; ++burst) {
        holdFinger();
        fixedSteps(35);
        liftFinger();
        fixedSteps(5);
    }
    EXPECT_TRUE(liveRockets().empty());
}

TEST_F(RocketTest, HitsOneOfTwoBallsOnceForFirePowerTimesMaxSpeed) {
    canon->FirePower = 3.0f;
    canon->MaxSpeed = 40.0f;
    quenvale::Ball& first = makeBall({0.0f, 1.0f}, 500.0f);
    quenvale::Ball& second = makeBall({0.0f, 1.0f}, 500.0f);
    plugin->SpawnRocket({0.0f, 1.0f});
    ASSERT_EQ(liveRockets().size(), 1u);
    // Read before stepping, because the rocket is gone after its contact: 3 * 40 = 120.
    EXPECT_FLOAT_EQ(liveRockets()[0]->Damage(), 120.0f);
    fixedSteps(3);
    // Summed because either of the two overlapping balls may be the one struck; a hit on both
    // would leave 760 instead of 880.
    EXPECT_FLOAT_EQ(first.Hearth + second.Hearth, 1000.0f - 120.0f);
    EXPECT_TRUE(liveRockets().empty()) << "the rocket explodes on its first contact";
}

TEST_F(RocketTest, FliesThroughABallOutsideTheField) {
    // The ball's centre is one unit past the right edge, at 3.8125, and the rocket starts right on
    // it.
    const float outside = kHorz + 1.0f;
    quenvale::Ball& ball = makeBall({outside, 0.0f}, 500.0f);
    plugin->SpawnRocket({outside, 0.0f});
    fixedSteps(3);
    EXPECT_FLOAT_EQ(ball.Hearth, 500.0f);
    EXPECT_EQ(liveRockets().size(), 1u);
}

TEST_F(RocketTest, TrailsSmokeAndEverythingGoesBackToThePoolAboveTheTop) {
    plugin->SpawnRocket({0.0f, kVert - 0.5f});
    // The reference stays usable after the rocket is retired, as the pool deactivates it and keeps
    // the object.
    quenvale::RocketBullet& rocket = *liveRockets().at(0);
    const float height = rocket.BoxShape->size().y;
    fixedSteps(10);
    // 10 steps are 0.2 s, which makes about four puffs; asking for three tolerates rounding.
    EXPECT_GE(livePuffs(), 3) << "a puff every 0.05 s";
    while (rocket.gameObject().activeSelf()) {
        // Ends the test if the rocket climbs on without being retired. With the check after the
        // loop it pins the exit to within 0.2 above the top plus the rocket's height.
        ASSERT_LE(rocket.transform().position().y, kVert + height + 0.2f);
        fixedSteps();
    }
    EXPECT_GT(rocket.transform().position().y, kVert + height);
    fixedSteps(30);  // the longest puff lives 0.5 s
    EXPECT_EQ(livePuffs(), 0);
    plugin->SpawnRocket({0.0f, 0.0f});
    EXPECT_EQ(liveRockets().at(0), &rocket) << "the pool hands the same rocket out again";
}

}  // namespace
