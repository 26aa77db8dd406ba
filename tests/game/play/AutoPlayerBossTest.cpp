#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss.h"
#include "game/boss/Boss1.h"
#include "game/boss/BossHit.h"
#include "game/field/Ball.h"
#include "game/field/FrameGame.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"
#include "game/weapons/VemoPool.h"
#include "tests/support/game/PlayHarness.h"

// Where the built-in player keeps the cannon in a fight with the first boss (the bombing kind).

namespace {

using quenvale::Game_Status;

class AutoPlayerBossTest : public testing_support::PlayHarness {
protected:
    void SetUp() override {
        PlayHarness::SetUp();
        quenvale::Preference::Instance().DataGame.CurrentLevel = 4;
        play().StartGame();
        stepSeconds(1.2);  // the drop-in
        ASSERT_NE(boss(), nullptr);
    }

    quenvale::Boss1* boss() { return dynamic_cast<quenvale::Boss1*>(field().Boss.get()); }
    engine::Vec2 bossCentre() { return boss()->BossHit->CircleShape->bounds().center; }
    float bossRadius() { return boss()->BossHit->CircleShape->bounds().extents.x; }
    float canonTop() { return canon().BoxShape->bounds().max().y; }
    float canonHalfWidth() { return canon().BoxShape->bounds().extents.x; }
    float target() {
        float x = canon().transform().position().x;
        EXPECT_TRUE(quenvale::AutoPlayer::ChooseTargetX(play(), x));
        return x;
    }
    /// Holds the boss still at world x `x`, so where it stands is known.
    void holdBossAt(float x) {
        boss()->Body->setVelocity({0.0f, 0.0f});
        boss()->transform().setPosition({x, boss()->transform().position().y});
    }
    /// A bomb of the boss's own kind, falling from `at`.
    quenvale::BombBoss& dropBomb(engine::Vec2 at) {
        engine::GameObject& made = quenvale::VemoPool::Spawn(boss()->BoomBossPrefab, &field().transform());
        made.transform().setPosition(at);
        auto* bomb = made.getComponent<quenvale::BombBoss>();
        field().BombBosss.emplace_back(bomb);
        return *bomb;
    }
};

// With no ball low on the field the finger goes under the boss's hit area; a ball coming low is
// shot first.
TEST_F(AutoPlayerBossTest, AimsUnderTheBossUntilABallComesLow) {
    ASSERT_TRUE(field().Balls.empty()) << "the boss throws its first ball after 5 s";
    holdBossAt(1.2f);
    EXPECT_LT(std::fabs(target() - bossCentre().x), bossRadius());

    const engine::Vec2 low{bossCentre().x - 2.0f, canonTop() + 2.0f};
    field().SpawnBallBoss(10, 1, low);
    quenvale::Ball& ball = *field().Balls.back().get();
    ball.Body->setVelocity({0.0f, 2.0f});  // rising: no danger of it landing yet
    EXPECT_LT(std::fabs(target() - low.x), 0.3f);
}

// A bomb falling on the cannon: the player steps aside before it lands and the run goes on.
TEST_F(AutoPlayerBossTest, StepsAsideFromABombFallingOnTheCannon) {
    quenvale::AutoPlayer::Install();
    step(30);
    const float x = canon().transform().position().x;
    quenvale::BombBoss& bomb = dropBomb({x, canonTop() + 2.5f});
    const float reach = canonHalfWidth() + bomb.gameObject().getComponent<engine::CircleCollider2D>()->bounds().extents.x;
    const engine::Ref<quenvale::BombBoss> watched(&bomb);
    float gapAtLanding = 0.0f;
    for (int frame = 0; frame < 120 && std::ranges::count(field().BombBosss, watched) > 0; ++frame) {
        gapAtLanding = std::fabs(canon().transform().position().x - bomb.transform().position().x);
        step();
    }
    EXPECT_EQ(std::ranges::count(field().BombBosss, watched), 0) << "the bomb landed";
    EXPECT_GT(gapAtLanding, reach) << "the cannon had left its path";
    EXPECT_EQ(play().GameStatus, Game_Status::PLAYING) << "and the run goes on";
}

// A bomb that has landed and is fading still ends the run on touch: the cannon does not slide
// through it to reach the boss on the other side.
TEST_F(AutoPlayerBossTest, DoesNotSlideThroughALandedBomb) {
    ASSERT_TRUE(field().Balls.empty());
    const float x = canon().transform().position().x;
    holdBossAt(x + 2.0f);
    ASSERT_GT(target(), x + 1.0f) << "the way to the boss is open";
    quenvale::BombBoss& bomb = dropBomb({x + 0.9f, canonTop() - 0.2f});
    bomb.gameObject().getComponent<engine::Rigidbody2D>()->setVelocity({0.0f, 0.0f});
    EXPECT_LT(target(), bomb.transform().position().x) << "the bomb stands in the way";
}

}  // namespace
