/*
 * Checks how EffectController turns a request into effect clones. DropCountFor is tried first as a
 * plain function of the fire speed, then through StartBleed, with the speed coming from the cannon
 * of the play controller set on the controller. The remaining tests start effects and look at the
 * controller's own children, where the clones are placed, for their number, position and scale,
 * and for none at all when a template is null or of the wrong kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectController.h"
#include "tests/game/effects/EffectsFixture.h"

namespace effects_tests {
namespace {

TEST(DropCountTest, FasterCannonsShedFewerDrops) {
    struct Case {
        float fireSpeed;
        int drops;
    };
    // The limits belong to the faster side: 50.0 still sheds one drop and 49.9 two, 20.0 two and
    // 19.9 three.
    const Case cases[] = {{100.0f, 1}, {50.0f, 1}, {49.9f, 2}, {20.0f, 2}, {19.9f, 3}, {10.0f, 3}};
    for (const Case& c : cases) EXPECT_EQ(quenvale::EffectController::DropCountFor(c.fireSpeed), c.drops) << c.fireSpeed;
}

TEST(DropCountTest, SlowestCannonsShedFourOrFiveDrops) {
    engine::Random::seed(3);
    // NaN fails every ordered comparison, yet it has to end up with the slowest cannons like 9, 0
    // and -1.
    for (const float fireSpeed : {9.0f, 0.0f, -1.0f, std::nanf("")}) {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) seen.insert(quenvale::EffectController::DropCountFor(fireSpeed));
        EXPECT_EQ(seen, (std::set<int>{4, 5})) << fireSpeed;
    }
}

class EffectControllerTest : public EffectsTest {};

TEST_F(EffectControllerTest, BleedClonesDropsForTheCurrentCannon) {
    const quenvale::Ball& ball = makeBall(1, 1.0f, {0.0f, 1.0f});
    controller->StartBleed(ball);  // no play controller: taken as the default 100 shots a second
    EXPECT_EQ(effectsNamed("Blood"), 1);

    struct Case {
        float fireSpeed;
        int drops;
    };
    for (const Case c : {Case{50.0f, 1}, Case{20.0f, 2}, Case{10.0f, 3}}) {
        setFireSpeed(c.fireSpeed);
        // Half a second clears the drops of the round before; otherwise they would be counted with
        // the new ones.
        step(30);
        ASSERT_EQ(effectsNamed("Blood"), 0);
        controller->StartBleed(ball);
        EXPECT_EQ(effectsNamed("Blood"), c.drops) << c.fireSpeed;
    }
}

TEST_F(EffectControllerTest, EveryCallClonesItsEffectUnderTheController) {
    const quenvale::Ball& ball = makeBall(2, 1.5f, {0.5f, 0.0f});
    controller->StartDustEffect(ball);
    controller->StartExploEffect(ball);
    controller->StartPowerUpEff({0.0f, -3.0f});
    controller->StartRocketEff({1.0f, 2.0f});
    controller->StartBombEff({-1.0f, -2.0f}, prefab(content::effects::kBombEffectPrefab));
    for (const char* name : {"Dust", "Explo", "PowerUp", "RocketEffect", "BombEffect"})
        EXPECT_EQ(effectsNamed(name), 1) << name;
}

TEST_F(EffectControllerTest, RocketAndBombFlashesSitWhereAsked) {
    engine::Random::seed(11);
    for (int i = 0; i < 20; ++i) {
        controller->StartRocketEff({1.0f, 2.0f});
        // A new clone comes last among the children, so this is the flash just started.
        const engine::Transform& rocket = *controller->transform().children().back();
        EXPECT_EQ(rocket.position(), (Vec2{1.0f, 2.0f}));
        const Vec2 scale = rocket.localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_GE(scale.x, 0.5f);
        EXPECT_LE(scale.x, 1.0f);
    }
    controller->StartBombEff({-1.0f, -2.0f}, prefab(content::effects::kBombEffectPrefab));
    EXPECT_EQ(controller->transform().children().back()->position(), (Vec2{-1.0f, -2.0f}));
}

TEST_F(EffectControllerTest, MissingOrWrongTemplatesMakeNothing) {
    const quenvale::Ball& ball = makeBall(0, 1.0f, {});
    controller->PrefabDust = nullptr;
    controller->Blood = prefab(content::effects::kDustPuffPrefab);  // carries no drop
    controller->StartDustEffect(ball);
    controller->StartBleed(ball);
    controller->StartBombEff({}, nullptr);
    // The frame lets a clone marked for destruction go before the plain child count is read.
    step();
    EXPECT_EQ(controller->transform().childCount(), 0);
}

}  // namespace
}  // namespace effects_tests
