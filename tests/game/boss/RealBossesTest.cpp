// The real boss templates in the real play scene, end to end: dropped in, fought through the
// pointer, bombs landing, the death and the level won.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/boss/Boss1.h"
#include "game/boss/Boss2.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/save/Preference.h"
#include "game/weapons/Canon.h"
#include "tests/support/game/PlayHarness.h"

namespace {

using quenvale::Game_Status;

class RealBossesTest : public testing_support::PlayHarness {
protected:
    // Hands out the singleton's own data, so FireSpeed and FirePower are set here before
    // startLevel begins the play.
    quenvale::DataGame& data() { return quenvale::Preference::Instance().DataGame; }

    // Sets the level before StartGame and runs one frame before it looks for the boss. The result
    // is null when the field holds no boss, and a dynamic_cast of null is null too, so the
    // callers' ASSERT_NE covers both an absent boss and one of the wrong type.
    quenvale::Boss* startLevel(int levelIndex) {
        data().CurrentLevel = levelIndex;
        play().StartGame();
        canon().TimeImmortal = 1.0e6f;  // this test is about the boss, not about dodging
        step();
        return field().Boss.get();
    }

    /// Holds the finger under the boss for up to `seconds`, or until `done`.
    template <class Done>
    void fightUnderTheBoss(double seconds, Done done) {
        // Aims afresh on each call, since the boss can move; once the boss handle is empty the
        // finger goes to x 0 instead of reading through it.
        const auto under = [&] {
            const float x = field().Boss ? field().Boss->transform().position().x : 0.0f;
            return screenPointAt({x, -3.0f});
        };
        press(under());
        // Sixty frames make a second, so 40.0 allows 2400 frames. done() is asked before each
        // frame, so a condition that already holds runs none.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !done(); ++frame) {
            move(under());
            step();
        }
    }
};

TEST_F(RealBossesTest, TheFirstBossDropsBombsAndDiesAndTheLevelIsWon) {
    data().FireSpeed = 10;
    data().FirePower = 3.0f;  // a short fight: the first boss's points ignore the power
    quenvale::Boss* boss = startLevel(4);
    ASSERT_NE(dynamic_cast<quenvale::Boss1*>(boss), nullptr);
    EXPECT_EQ(boss->OrigilHearth, 256);
    auto* bomber = static_cast<quenvale::Boss1*>(boss);
    // The boss is destroyed before the test ends, which leaves the raw pointer dangling; the Ref
    // turns false instead, and the last checks rely on that.
    engine::Ref<quenvale::Boss> handle(boss);

    bool sawBomb = false;
    fightUnderTheBoss(40.0, [&] {
        // Latched, because the bombs have to be gone again once the fight is over, as the check on
        // BombBosss below demands.
        sawBomb = sawBomb || !field().BombBosss.empty();
        return play().GameStatus != Game_Status::PLAYING;
    });
    EXPECT_TRUE(sawBomb);
    ASSERT_EQ(play().GameStatus, Game_Status::WAIT);
    // On WAIT the boss still exists but is dying. After the further 4.1 s it is gone, the status
    // is GAMEOVER and the level has moved from 4 to 5.
    EXPECT_TRUE(handle && handle->IsDying());
    EXPECT_TRUE(field().Balls.empty());
    EXPECT_TRUE(field().BombBosss.empty());
    EXPECT_NE(bomber->EyeGlow.get(), nullptr);
    EXPECT_EQ(data().NumBossKill, 1);

    stepSeconds(4.1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(play().GameStatus, Game_Status::GAMEOVER);
    EXPECT_EQ(data().CurrentLevel, 5);
}

TEST_F(RealBossesTest, TheFirstBossEyeGlowsOnAHitAndFollowsTheEye) {
    auto* boss = dynamic_cast<quenvale::Boss1*>(startLevel(4));
    ASSERT_NE(boss, nullptr);
    stepSeconds(1.2);
    engine::SpriteRenderer& glow = *boss->EyeGlow.get();
    EXPECT_FLOAT_EQ(glow.color.a, 0.0f);
    boss->Bleed(1.0f);
    // The two samples, 0.1 s and 0.25 s after the hit, pin a short pulse: nearly opaque first,
    // then almost transparent again.
    stepSeconds(0.1);
    EXPECT_GT(glow.color.a, 0.9f);
    stepSeconds(0.15);
    EXPECT_LT(glow.color.a, 0.05f);
    const engine::Slot* eye = boss->Skeleton->skeleton().findSlot("m2_eye");
    ASSERT_NE(eye, nullptr);
    const engine::Vec2 bone = boss->Skeleton->boneWorldPosition(eye->bone());
    EXPECT_NEAR(glow.transform().position().x, bone.x, 0.1f);
    EXPECT_NEAR(glow.transform().position().y, bone.y, 0.1f);
}

TEST_F(RealBossesTest, FiringPlaysTheAttackOnceThenIdlesAgain) {
    quenvale::Boss* boss = startLevel(4);
    ASSERT_NE(boss, nullptr);
    auto& state = boss->Skeleton->state();
    const auto playing = [&] { return state.getCurrent(0) ? state.getCurrent(0)->animation().name() : std::string{}; };
    boss->Fire();
    EXPECT_EQ(playing(), boss->FireName);
    EXPECT_FALSE(state.getCurrent(0)->loop);
    // Three frames more than the attack lasts, which leaves room for the change back to idle.
    stepSeconds(state.animationDuration(boss->FireName) + 0.05);
    EXPECT_EQ(playing(), boss->IdleName);
    EXPECT_TRUE(state.getCurrent(0)->loop);
}

TEST_F(RealBossesTest, TheSecondBossStandsStillAndThrowsNothing) {
    data().FireSpeed = 10;
    data().FirePower = 1.0f;
    quenvale::Boss* boss = startLevel(9);
    ASSERT_NE(dynamic_cast<quenvale::Boss2*>(boss), nullptr);
    EXPECT_EQ(boss->OrigilHearth, 1540);
    const float x = boss->transform().position().x;
    stepSeconds(6.0);
    EXPECT_TRUE(field().Balls.empty());
    EXPECT_TRUE(field().BombBosss.empty());
    EXPECT_FLOAT_EQ(boss->transform().position().x, x);
}

TEST_F(RealBossesTest, APushedFirstBossKeepsCrossingThePlayfield) {
    quenvale::Boss* boss = startLevel(4);
    ASSERT_NE(boss, nullptr);
    // Both start at 0, so they pass -0.5 and 0.5 only if the boss visits both sides within the
    // 1200 frames.
    float lowest = 0.0f, highest = 0.0f;
    const float y = boss->transform().position().y;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        step();
        const float at = boss->transform().position().x;
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        ASSERT_LT(std::abs(at), field().HorzExtent) << "frame " << frame;
    }
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
    EXPECT_NEAR(boss->transform().position().y, y - 3.0f, 0.05f);  // landed, and stays up
}

}  // namespace
