/*
 * Follows a boss fight from its formula to its end: hit points, timers, thrown balls, bombs,
 * damage numbers, coins, the win and the reset. Most tests start a boss level through the fixture,
 * then either call the boss's methods directly for exact amounts or let game time run to watch its
 * timers. Waits are chosen around known moments, such as the drop-in of about a second, so
 * changing a duration in the game means checking the steps here. Checks on destroyed objects go
 * through engine::Ref, which turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/WorldText.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/effects/TextBlood.h"
#include "game/field/BallsManager.h"
#include "game/field/Coin.h"
#include "game/ui/PlayUI.h"
#include "game/weapons/VemoPool.h"
#include "tests/game/boss/BossFixture.h"

namespace boss_tests {
namespace {

using quenvale::Boss;
using quenvale::Game_Status;

TEST_F(BossTest, HitPointsFollowTheLevelAndTheUpgrades) {
    struct Case {
        int level;
        int fireSpeed;
        float firePower;
        float hitPoints;
    };
    // Levels count from 1 here. Rows one and three differ only in power and must agree.
    const Case cases[] = {
        {5, 10, 1.0f, 256.5685f},
        {10, 10, 1.0f, 1540.0f},
        {5, 10, 4.0f, 256.5685f},  // the first boss ignores the power
        {15, 10, 4.0f, 3492.9286f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(quenvale::FrameGame::BossHitPoints(c.level, c.fireSpeed, c.firePower), c.hitPoints, 0.01f)
            << c.level << " " << c.firePower;
}

TEST_F(BossTest, BossLevelsAlternateTheTwoTemplatesWithTheirTimers) {
    struct Case {
        int levelIndex;
        bool bomber;
        float timeFire;
        float timeSpawnBall;
    };
    // The bomber comes at indexes 4, 14 and 24 and the other kind between them. The timers shorten
    // up to index 14 and then stay at 1.5 and 3.5 seconds.
    const Case cases[] = {
        {4, true, 2.0f, 5.0f}, {9, false, 1.5f, 4.0f}, {14, true, 1.5f, 3.5f},
        {19, false, 1.5f, 3.5f}, {24, true, 1.5f, 3.5f}, {29, false, 1.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        Boss& boss = startBossLevel(c.levelIndex);
        EXPECT_TRUE(play().BossFighting);
        EXPECT_EQ(dynamic_cast<quenvale::Boss1*>(&boss) != nullptr, c.bomber);
        EXPECT_EQ(dynamic_cast<quenvale::Boss2*>(&boss) != nullptr, !c.bomber);
        EXPECT_FLOAT_EQ(boss.TimeFire, c.timeFire);
        EXPECT_FLOAT_EQ(boss.TimeSpawnBall, c.timeSpawnBall);
        const float hp = quenvale::FrameGame::BossHitPoints(c.levelIndex + 1, 10, 1.0f);
        // The start points are kept as a whole number with the fraction cut off, while Hearth
        // keeps it: 256.57 gives 256 at level 5.
        EXPECT_EQ(boss.OrigilHearth, static_cast<int>(hp));
        EXPECT_FLOAT_EQ(boss.Hearth, hp);
        EXPECT_EQ(boss.transform().parent(), &field().transform());
        EXPECT_FLOAT_EQ(boss.transform().localScale().x, canon().transform().localScale().x);
        EXPECT_GT(boss.transform().position().y, kHomeY + 1.0f);  // still dropping in
        stepSeconds(1.1);
        EXPECT_NEAR(boss.transform().position().y, kHomeY, 1e-3f);
        EXPECT_EQ(play().PlayUI->Score, 0);
        play().ContinueGameOver();
        step();
    }
}

TEST_F(BossTest, ThrownBallsAtLevelFiveHaveFiveTo23PointsAndTheBossColour) {
    Boss& boss = startBossLevel(4);
    std::set<int> sizes;
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 400; ++i) {
        // CurrentBall is static and may not start at zero, so its growth by one is checked rather
        // than its value.
        const int counted = quenvale::BallsManager::CurrentBall;
        boss.SpawnBall();
        quenvale::Ball* ball = lastBall();
        ASSERT_NE(ball, nullptr);
        ASSERT_EQ(quenvale::BallsManager::CurrentBall, counted + 1);
        if (i == 0) {
            EXPECT_EQ(ball->SpriteView->color, kBlood);
            EXPECT_FLOAT_EQ(ball->transform().localScale().x, 0.0f);  // grows in
        }
        lowest = std::min(lowest, ball->OrigilHearth);
        highest = std::max(highest, ball->OrigilHearth);
        sizes.insert(ball->Size);
        // The boss throws nothing while more than six balls are out, so each throw needs a cleared
        // field for the loop to go on.
        removeBalls();
    }
    EXPECT_EQ(lowest, 5);
    EXPECT_EQ(highest, 23);
    EXPECT_EQ(sizes, (std::set<int>{0, 1, 2}));

    data().NumLose = 25;  // m = whole part of 23.18 × 0.5 = 11: a real draw of 5 to 11, truncated
    highest = 0;
    for (int i = 0; i < 200; ++i) {
        boss.SpawnBall();
        highest = std::max(highest, lastBall()->OrigilHearth);
        removeBalls();
    }
    EXPECT_EQ(highest, 10);
}

TEST_F(BossTest, NoBallIsThrownWhileMoreThanSixAreOnTheField) {
    Boss& boss = startBossLevel(4);
    // Spawning straight through the field passes by the boss's limit, which is checked only in
    // Boss::SpawnBall.
    for (int i = 0; i < 7; ++i) field().SpawnBallBoss(5, 0, {0.0f, 1.0f});
    boss.SpawnBall();
    EXPECT_EQ(field().Balls.size(), 7u);
    // Six balls are left, which is not more than six, so the next throw is allowed and brings the
    // count back to seven.
    engine::destroy(lastBall()->gameObject());
    field().Balls.pop_back();
    boss.SpawnBall();
    EXPECT_EQ(field().Balls.size(), 7u);
}

TEST_F(BossTest, DamageNumbersShowEachHundredthOfTheStartPoints) {
    Boss& boss = startBossLevel(4);  // 256 points: a number at each 2.56 gathered
    std::vector<std::string> shown;
    // Two hits gather 2 points, short of 2.56; the third makes 3 and brings up a number. Nine hits
    // so give three numbers.
    for (int hit = 1; hit <= 9; ++hit) {
        const int before = effectsNamed("TextBlood");
        boss.Bleed(1.0f);
        if (effectsNamed("TextBlood") > before) {
            // A new effect is added as the last child, so the back of the list is the number just
            // shown.
            auto* number = effects().transform().children().back()->gameObject().getComponent<quenvale::TextBlood>();
            ASSERT_NE(number, nullptr);
            shown.push_back(number->WorldText->text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "3"}));
    // 9 of 256.57 is 3.51 percent, and the score keeps the whole part.
    EXPECT_EQ(play().PlayUI->Score, 3);  // 9 of 256.57 taken
}

TEST_F(BossTest, CoinsDropOnceWhenTheBossFallsBelowHalf) {
    Boss& boss = startBossLevel(4);
    // 0.505 × 256 is 129.28. A hit of 0.1 leaves 129.18, still above half; the next hit of 2
    // leaves 127.18 and drops the coins.
    boss.SetHearth(0.505f * static_cast<float>(boss.OrigilHearth));
    boss.Bleed(0.1f);
    EXPECT_TRUE(field().Coins.empty());
    boss.Bleed(2.0f);
    const auto dropped = field().Coins.size();
    EXPECT_GE(dropped, 10u);
    EXPECT_LE(dropped, 14u);
    for (const auto& coin : field().Coins)
        EXPECT_LE(std::abs(coin->transform().position().x - boss.transform().position().x), 0.5f + 1e-4f);
    // Still below half, but the crossing has already happened, so no second drop follows.
    boss.Bleed(2.0f);
    EXPECT_EQ(field().Coins.size(), dropped);
}

TEST_F(BossTest, TheKillingHitClearsTheFieldAndWinsTheLevelAfterFourSeconds) {
    Boss& boss = startBossLevel(4);
    // The plain reference must not be used once the boss is destroyed; the handle can still be
    // asked.
    engine::Ref<Boss> handle(&boss);
    stepSeconds(1.2);
    boss.Fire();
    stepSeconds(0.8);  // the bomb is out
    ASSERT_EQ(field().BombBosss.size(), 1u);
    field().SpawnBallBoss(5, 1, {0.0f, 1.0f});
    const int numbers = effectsNamed("TextBlood");

    // One blow passes both half and zero, so both coin drops happen together: at least 10 + 20 =
    // 30 and at most 14 + 24 = 38.
    boss.Bleed(1.0e6f);
    EXPECT_EQ(play().GameStatus, Game_Status::WAIT);
    EXPECT_FLOAT_EQ(boss.Hearth, 0.0f);
    EXPECT_EQ(play().PlayUI->Score, 100);
    EXPECT_EQ(effectsNamed("TextBlood"), numbers);  // the blow took nothing past 0
    EXPECT_TRUE(field().Balls.empty());
    EXPECT_TRUE(field().BombBosss.empty());
    EXPECT_EQ(data().NumBossKill, 1);
    // Half-health coins (10 to 14) and the death shower (20 to 24); the burst balls drop none.
    EXPECT_GE(field().Coins.size(), 30u);
    EXPECT_LE(field().Coins.size(), 38u);
    const auto coins = field().Coins.size();
    // The status is WAIT by now, so damage to the dying boss is ignored and cannot pay out again.
    boss.Bleed(5.0f);
    EXPECT_EQ(field().Coins.size(), coins);

    // The end runs in steps: at 3 seconds the boss still exists and has sunk to 1.5 above the
    // cannon, by 3.8 it is gone, and by 4.1 the level is over and counted as won.
    stepSeconds(3.0);
    EXPECT_TRUE(handle);
    EXPECT_EQ(oneShotsOf(quenvale::DATA_RESOURCES::AUDIO::BOSS_DIE), 1);
    EXPECT_NEAR(boss.transform().position().y, canon().transform().position().y + 1.5f, 1e-3f);
    stepSeconds(0.8);
    EXPECT_FALSE(handle);
    EXPECT_EQ(play().GameStatus, Game_Status::WAIT);
    stepSeconds(0.3);
    EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER);
    EXPECT_EQ(data().CurrentLevel, 5);
}

TEST_F(BossTest, ABombOnTheGroundExplodesFadesAndGoesBackToThePool) {
    Boss& boss = startBossLevel(4);
    stepSeconds(1.2);
    boss.Fire();
    stepSeconds(0.8);
    ASSERT_EQ(field().BombBosss.size(), 1u);
    quenvale::BombBoss* bomb = field().BombBosss.front().get();
    // At most 300 frames, so a bomb that never lands fails the next check instead of looping for
    // ever.
    int frames = 0;
    while (effectsNamed("BombFlash") == 0 && frames++ < 300) step();
    ASSERT_EQ(effectsNamed("BombFlash"), 1);
    EXPECT_EQ(oneShotsOf(quenvale::DATA_RESOURCES::AUDIO::BOMB), 1);
    stepSeconds(0.1);
    ASSERT_TRUE(bomb->gameObject().activeSelf());
    // A second touch during the fade restarts it with a second explosion.
    engine::Collision2D again;
    // Only the object touched is filled in; the call stands in for a second contact with the
    // ground.
    again.gameObject = &field().Ground->gameObject();
    bomb->OnCollisionEnter2D(again);
    EXPECT_EQ(effectsNamed("BombFlash"), 2);
    // This is 0.25 seconds after the first touch but only 0.15 after the second. The bomb is still
    // there because the fade began again; 0.1 seconds later it has ended.
    stepSeconds(0.15);
    EXPECT_TRUE(bomb->gameObject().activeSelf());
    stepSeconds(0.1);
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    // The pool hands the same object out again, so the colour changed by the fade must be
    // restored.
    EXPECT_EQ(bomb->SpriteView->color, engine::Color::white());
    EXPECT_TRUE(std::none_of(field().BombBosss.begin(), field().BombBosss.end(),
                             [bomb](const auto& listed) { return listed.sameAs(bomb); }));
}

TEST_F(BossTest, ABombOnTheCannonEndsTheRun) {
    // Started without the shield, which would keep the bomb from ending the run. The cast gives
    // access to the bomb template, which belongs to the first kind.
    auto& boss = dynamic_cast<quenvale::Boss1&>(startBossLevel(4, false));
    engine::GameObject& bomb = quenvale::VemoPool::Spawn(boss.BoomBossPrefab, &field().transform());
    // One unit straight above the cannon, so the bomb falls onto it within the 120 frames allowed.
    bomb.transform().setPosition(canon().transform().position() + engine::Vec2{0.0f, 1.0f});
    int frames = 0;
    while (play().GameStatus == Game_Status::PLAYING && frames++ < 120) step();
    EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER);
}

TEST_F(BossTest, TheSecondKindRunsNoTimersAndIsNeverPushed) {
    Boss& boss = startBossLevel(9);
    // Ten seconds is well past this level's timers of 1.5 and 4 seconds, so a running timer would
    // have left a ball or a bomb.
    stepSeconds(10.0);
    EXPECT_TRUE(field().Balls.empty());
    EXPECT_TRUE(field().BombBosss.empty());
    EXPECT_EQ(effectsNamed("BombFlash"), 0);
    EXPECT_FLOAT_EQ(boss.Body->velocity().x, 0.0f);
}

TEST_F(BossTest, TheFirstKindIsPushedFiresBombsAndThrowsBalls) {
    Boss& boss = startBossLevel(4);
    stepSeconds(1.1);
    EXPECT_GT(boss.Body->velocity().x, 0.0f);
    stepSeconds(4.0);  // 5 s of play: two firings and the first ball
    EXPECT_EQ(field().Balls.size(), 1u);
    // A bomb that has already burst has left the list, so its flash is counted in its place.
    EXPECT_GE(field().BombBosss.size() + static_cast<std::size_t>(effectsNamed("BombFlash")), 1u);
    // Its timers stand still while the game waits.
    play().GameStatus = Game_Status::WAIT;
    // Longer than the 5 seconds between balls: a timer that kept running would have thrown a
    // second one.
    stepSeconds(6.0);
    EXPECT_EQ(field().Balls.size(), 1u);
}

TEST_F(BossTest, BulletsHurtTheBossThroughItsHitArea) {
    Boss& boss = startBossLevel(9);  // stands in the middle
    // The press is never released, so the cannon keeps firing at the boss for the whole wait.
    press(screenPointAt({0.0f, -3.0f}));
    stepSeconds(1.5);
    EXPECT_LT(boss.Hearth, static_cast<float>(boss.OrigilHearth));
}

TEST_F(BossTest, DamageIsIgnoredUnlessTheGameIsPlaying) {
    Boss& boss = startBossLevel(4);
    play().GameStatus = Game_Status::GAMEOVER;
    boss.Bleed(50.0f);
    // Compared with the formula rather than OrigilHearth, which has lost its fraction.
    EXPECT_FLOAT_EQ(boss.Hearth, quenvale::FrameGame::BossHitPoints(5, 10, 1.0f));
}

TEST_F(BossTest, ResettingThePlayfieldRemovesTheBossAndItsBombs) {
    Boss& boss = startBossLevel(4);
    engine::Ref<Boss> handle(&boss);
    stepSeconds(1.2);
    boss.Fire();
    stepSeconds(0.8);
    ASSERT_FALSE(field().BombBosss.empty());
    engine::Ref<quenvale::BombBoss> bomb = field().BombBosss.front();
    field().ReSet();
    // Destroyed objects go at the end of a frame, so the handles turn false only after this step.
    step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(field().BombBosss.empty());
}

}  // namespace
}  // namespace boss_tests
