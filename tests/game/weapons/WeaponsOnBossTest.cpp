#include "engine/core/GameObject.h"
#include "game/boss/Boss.h"
#include "game/boss/BossHit.h"
#include "game/weapons/LaserHit.h"
#include "game/weapons/LazeBullet.h"
#include "game/weapons/LazeLine.h"
#include "game/weapons/RocketBullet.h"
#include "game/weapons/RocketPlugin.h"
#include "tests/game/boss/BossFixture.h"

namespace {

using boss_tests::BossTest;

class WeaponsOnBossTest : public BossTest {
protected:
    /// The boss of level 5 held still, the cannon `id` under it.
    quenvale::Boss& bossWithCannon(int id) {
        quenvale::Boss& boss = startBossLevel(4);
        play().SetCanon(id);
        canon().TimeImmortal = 1.0e6f;
        canon().FirePower = 1.0f;
        step();
        if (auto* body = boss.Body.get()) body->setVelocity({0.0f, 0.0f});
        boss.SetHearth(1000.0f);
        return boss;
    }

    engine::Vec2 hitArea(const quenvale::Boss& boss) { return boss.BossHit->transform().position(); }
};

TEST_F(WeaponsOnBossTest, ARocketExplodesOnceOnTheBossForItsHeavyDamage) {
    quenvale::Boss& boss = bossWithCannon(3);
    auto* pods = dynamic_cast<quenvale::RocketPlugin*>(canon().CanonPlugin.get());
    ASSERT_NE(pods, nullptr);
    pods->SpawnRocket(hitArea(boss));
    step(3);
    EXPECT_FLOAT_EQ(boss.Hearth, 1000.0f - canon().FirePower * canon().MaxSpeed);
    EXPECT_TRUE(world->findObjectsOfType<quenvale::RocketBullet>().empty());
    EXPECT_EQ(effectsNamed("RocketEffect"), 1);
}

TEST_F(WeaponsOnBossTest, TheLaserMarkerBurnsABossOnlyOnItsTicks) {
    quenvale::Boss& boss = bossWithCannon(5);
    canon().Bullet = nullptr;  // only the laser hurts
    auto* arms = dynamic_cast<quenvale::LazeBullet*>(canon().CanonPlugin.get());
    ASSERT_NE(arms, nullptr);
    arms->SetVisible(true);
    quenvale::LazeLine& beam = *arms->LeftLaze;
    beam.setEnabled(false);  // the marker is put on the boss by hand
    step(30);  // the marker's timer runs past a tick while it touches nothing
    const float before = boss.Hearth;
    // In contact for 0.9 s: ticks at once (the timer is past 0.4 s), after 0.4 s and after 0.8 s;
    // the entry itself burns a boss for nothing.
    for (int frame = 0; frame < 54; ++frame) {
        beam.LaserHit->transform().setPosition(hitArea(boss));
        step();
    }
    EXPECT_FLOAT_EQ(boss.Hearth, before - 3 * 2.0f);
    EXPECT_LT(beam.LaserHit->getComponent<quenvale::LaserHit>()->TimeStay(), quenvale::LaserHit::kTickSeconds);
}

}  // namespace
