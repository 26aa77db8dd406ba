/*
 * Checks what single effects look like and do from their start to their removal. Effects are
 * started through the controller, or for the two texts cloned and started by hand, and
 * lastEffect() finds the newest one as the controller's last child. lastPositionOf() steps the
 * world until an effect is gone and reports where it was last seen. Drops, dust and bursts end by
 * being put away and used again, the others by being destroyed, so the helpers have to accept both
 * as gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameColor.h"
#include "game/effects/BloodEffect.h"
#include "game/effects/DustEffect.h"
#include "game/effects/ExplosiveEffect.h"
#include "game/effects/PowerUpEffect.h"
#include "game/effects/TextBlood.h"
#include "game/effects/TextCoin.h"
#include "tests/game/effects/EffectsFixture.h"

namespace effects_tests {
namespace {

using engine::Ref;

// In world units; end positions are read a frame before the removal, so they can fall a little
// short of the exact end.
constexpr float kTolerance = 0.02f;

class HitEffectsTest : public EffectsTest {
protected:
    // The clone hangs under the controller like the effects started there, so the child counts see
    // it too. The caller still has to call StartEffect.
    template <class T>
    T& clone(const std::string& path) {
        T* made = prefab(path)->instantiate(&controller->transform()).getComponent<T>();
        EXPECT_NE(made, nullptr) << path;
        return *made;
    }

    /// Steps until the object is gone (destroyed, or put away for reuse), returning its last
    /// world position.
    Vec2 lastPositionOf(GameObject& object, float seconds = 2.5f) {
        // The Ref turns false when the object is destroyed, and activeInHierarchy() turns false
        // when it is put away, so onShow covers both endings.
        Ref<GameObject> handle(&object);
        const auto onShow = [&] { return handle && handle->activeInHierarchy(); };
        Vec2 last = object.transform().position();
        for (int frame = 0; onShow() && frame < static_cast<int>(seconds * 60.0f); ++frame) {
            // Read before the step, because after it the object may no longer exist.
            last = handle->transform().position();
            step();
        }
        // Fails when the frames ran out first. The message is built only then, while the object
        // still exists, so name() is not read from a destroyed one.
        EXPECT_FALSE(onShow()) << object.name() << " outlived " << seconds << " s";
        return last;
    }

    GameObject& lastEffect() const { return controller->transform().children().back()->gameObject(); }
};

TEST_F(HitEffectsTest, DropsTakeTheBallColourAndFallBelowIt) {
    const engine::Color pink = quenvale::GameColor::C9;
    const quenvale::Ball& ball = makeBall(1, 1.0f, {0.0f, 1.0f}, pink);
    const float side = ball.SpriteView->sprite->worldSize().x;  // the ball picture is square
    const float dropHeight = content::kit::paint::sprite(content::effects::kBloodDropSprite)->worldSize().y;
    for (int i = 0; i < 12; ++i) {
        controller->StartBleed(ball);
        GameObject& drop = lastEffect();
        EXPECT_EQ(drop.getComponent<engine::SpriteRenderer>()->color, pink);
        EXPECT_NEAR(drop.transform().position().y, 1.0f - 0.25f * side, 1e-4f);
        const float scale = drop.transform().localScale().x;
        EXPECT_GE(scale, 0.05f);
        EXPECT_LE(scale, 0.3f);
        const Vec2 landed = lastPositionOf(drop, 0.35f);
        EXPECT_LE(std::abs(landed.x), 0.5f * side + kTolerance);
        // The ball's lower edge is at 1 - 0.5 * side; the drop has to end between half and one
        // drop height below it.
        EXPECT_LE(landed.y, 1.0f - 0.5f * side - 0.5f * dropHeight + kTolerance);
        EXPECT_GE(landed.y, 1.0f - 0.5f * side - dropHeight - kTolerance);
    }
}

TEST_F(HitEffectsTest, DustCloudSitsUnderTheBallWithFiveToNinePuffs) {
    struct Case {
        float ballScale;
        float cloudScale;
    };
    // The cloud has 1.2 times the ball's scale but at least 0.4: 0.8 gives 0.96 and 2.0 gives 2.4,
    // while 0.2 would give 0.24 and is raised to 0.4.
    for (const Case c : {Case{0.8f, 0.96f}, Case{2.0f, 2.4f}, Case{0.2f, 0.4f}}) {
        const quenvale::Ball& ball = makeBall(1, c.ballScale, {0.5f, -2.0f});
        controller->StartDustEffect(ball);
        const engine::Transform& cloud = lastEffect().transform();
        EXPECT_FLOAT_EQ(cloud.localScale().x, c.cloudScale);
        EXPECT_NEAR(cloud.position().y, -2.0f - 0.5f * c.ballScale, 1e-4f);
        EXPECT_FLOAT_EQ(cloud.position().x, 0.5f);
    }
    std::set<int> puffCounts;
    const quenvale::Ball& ball = makeBall(2, 1.0f, {});
    // No frame is stepped in this loop, so no cloud ends and is reused while the counts are
    // gathered.
    for (int i = 0; i < 150; ++i) {
        controller->StartDustEffect(ball);
        puffCounts.insert(childrenNamed(lastEffect().transform(), "DustPuff"));
    }
    // The set is ordered, so its ends are the smallest and the largest count. Five to nine are
    // five possible values, and at least four must turn up.
    EXPECT_GE(*puffCounts.begin(), 5);
    EXPECT_LE(*puffCounts.rbegin(), 9);
    EXPECT_GE(puffCounts.size(), 4u) << "the count is drawn, not fixed";
}

TEST_F(HitEffectsTest, BurstHasTenStreaksFivePuffsAndTwoRingsOnlyForTheLargestBall) {
    for (std::int32_t size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        const quenvale::Ball& ball = makeBall(size, 1.0f + 0.5f * static_cast<float>(size), {0.3f, 0.7f});
        controller->StartExploEffect(ball);
        GameObject& root = lastEffect();
        auto& burst = *root.getComponent<quenvale::ExplosiveEffect>();
        EXPECT_EQ(childrenNamed(root.transform(), "Streak"), 10);
        EXPECT_EQ(childrenNamed(root.transform(), "BurstPuff"), 5);
        EXPECT_TRUE(burst.Circle1->gameObject().activeSelf());
        EXPECT_TRUE(burst.Circle2->gameObject().activeSelf());
        EXPECT_EQ(burst.Circle3->gameObject().activeSelf(), size != 3);
        EXPECT_EQ(root.transform().position(), ball.transform().position());
        EXPECT_FLOAT_EQ(root.transform().localScale().x, 1.2f * ball.transform().localScale().x);

        const engine::Color ring = burst.Circle1->color;
        const auto& palette = quenvale::GameColor::GAME_COLOR;
        // The colour may be whichever the palette holds, so one ring is looked up there and the
        // other two are compared with it.
        EXPECT_NE(std::find(palette.begin(), palette.end(), ring), palette.end());
        EXPECT_EQ(burst.Circle2->color, ring);
        EXPECT_EQ(burst.Circle3->color, ring);
    }
    // 0.25 * 1.2 is 0.3, below the least scale of 0.4, which then applies.
    const quenvale::Ball& tiny = makeBall(0, 0.25f, {});
    controller->StartExploEffect(tiny);
    EXPECT_FLOAT_EQ(lastEffect().transform().localScale().x, 0.4f);
}

TEST_F(HitEffectsTest, PowerUpFlashFadesInAndRisesOneUnit) {
    controller->StartPowerUpEff({0.5f, -3.0f});
    GameObject& flash = lastEffect();
    // The flash starts half a unit above the point asked for, at -2.5 for -3.0, and ends a whole
    // unit above it at -2.0.
    EXPECT_EQ(flash.transform().position(), (Vec2{0.5f, -2.5f}));
    auto* sprite = flash.getComponent<quenvale::PowerUpEffect>()->SpriteView.get();
    stepSeconds(0.2);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    const Vec2 last = lastPositionOf(flash, 0.6f);
    EXPECT_NEAR(last.y, -2.0f, kTolerance);
}

TEST_F(HitEffectsTest, DamageNumberRisesAndIsScaledByTheBoss) {
    auto& number = clone<quenvale::TextBlood>(content::effects::kTextBloodPrefab);
    const float baseScale = number.transform().localScale().x;
    number.StartEffect(123, {1.0f, 1.0f}, 2.0f);
    for (const engine::WorldText* text : number.gameObject().getComponentsInChildren<engine::WorldText>(true))
        EXPECT_EQ(text->text, "123") << "the outline copies show the number too";
    EXPECT_FLOAT_EQ(number.transform().localScale().x, 2.0f * baseScale);
    const Vec2 start = number.transform().position();
    // The start may be shifted sideways by up to 0.2; the number then rises straight up, as the
    // last check on x shows.
    EXPECT_NEAR(start.x, 1.0f, 0.2f + 1e-4f);
    const Vec2 last = lastPositionOf(number.gameObject(), 0.7f);
    EXPECT_NEAR(last.y, 2.8f, 0.1f);
    EXPECT_FLOAT_EQ(last.x, start.x);
}

TEST_F(HitEffectsTest, CoinTextSwaysTurningRedAfterOneSweepThenAlternates) {
    constexpr float size = 0.15625f;
    auto& coin = clone<quenvale::TextCoin>(quenvale::DATA_RESOURCES::PREFAB::TEXT_COIN);
    coin.StartEffect(7, {0.0f, -3.0f}, size, 0.3125f);
    engine::WorldText& text = *coin.WorldText;
    EXPECT_EQ(text.text, "$7");
    EXPECT_FALSE(coin.IsRed());
    EXPECT_EQ(coin.transform().position(), (Vec2{size, -3.0f}));

    Ref<GameObject> handle(&coin.gameObject());
    std::vector<double> flips;
    std::vector<bool> states;
    bool red = false;
    // Set beyond the sway of 0.15625 on the wrong side, so the first frame replaces both.
    float lowest = 1.0f, highest = -1.0f;
    Vec2 last{};
    const double start = world->time().frameTime;
    while (handle && world->time().frameTime - start < 2.5) {
        step();
        // This step may destroy the coin, and coin and text refer to parts of it, so neither may
        // be read after that.
        if (!handle) break;
        last = coin.transform().position();
        lowest = std::min(lowest, last.x);
        highest = std::max(highest, last.x);
        if (coin.IsRed() != red) {
            red = coin.IsRed();
            flips.push_back(world->time().frameTime - start);
            states.push_back(red);
            EXPECT_EQ(text.color.g < 0.5f, red) << "red shows red, white shows white";
        }
    }
    EXPECT_FALSE(handle);
    ASSERT_GE(flips.size(), 3u);
    EXPECT_GE(flips[0], 0.4 - 1e-6);
    // A flip is seen only at the end of a frame, so the upper limit gets one frame more than 0.6
    // s.
    EXPECT_LE(flips[0], 0.6 + 1.0 / 60.0 + 1e-6);
    for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], i % 2 == 0);
    EXPECT_GE(lowest, -size - 1e-4f);
    EXPECT_LE(highest, size + 1e-4f);
    EXPECT_NEAR(last.y, -3.0f + 8.0f * size, 0.05f);
}

// The frequent effects (drops, dust, bursts) are put away for reuse rather than destroyed: the
// second of them costs no new objects. The others are destroyed.
TEST_F(HitEffectsTest, EveryEffectRemovesItselfWithinTwoSeconds) {
    const quenvale::Ball& ball = makeBall(3, 2.5f, {0.0f, 0.0f});
    step();
    struct Case {
        const char* name;
        bool recycled;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"drop", true, [&] { controller->StartBleed(ball); }},
        {"dust", true, [&] { controller->StartDustEffect(ball); }},
        {"burst", true, [&] { controller->StartExploEffect(ball); }},
        {"power-up", false, [&] { controller->StartPowerUpEff({}); }},
        {"rocket", false, [&] { controller->StartRocketEff({}); }},
        {"bomb", false, [&] { controller->StartBombEff({}, prefab(content::effects::kBombEffectPrefab)); }},
        {"damage number", false,
         [&] { clone<quenvale::TextBlood>(content::effects::kTextBloodPrefab).StartEffect(9, {}, 1.0f); }},
        {"coin text", false,
         [&] { clone<quenvale::TextCoin>(quenvale::DATA_RESOURCES::PREFAB::TEXT_COIN).StartEffect(3, {}, 0.156f, 0.31f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the effects put away by earlier cases stay in the
        // object count.
        const std::size_t before = world->objectCount();
        c.start();
        EXPECT_GT(world->objectCount(), before);
        stepSeconds(2.0);
        EXPECT_EQ(controller->transform().childCount(), 0);
        const std::size_t after = world->objectCount();
        if (!c.recycled) {
            EXPECT_EQ(after, before);
            continue;
        }
        c.start();
        EXPECT_EQ(world->objectCount(), after) << "the second one reuses the first";
        // Tells reuse from a second start that did nothing, which would leave the object count
        // equal as well.
        EXPECT_GT(controller->transform().childCount(), 0);
        stepSeconds(2.0);
        EXPECT_EQ(controller->transform().childCount(), 0);
        EXPECT_EQ(world->objectCount(), after);
    }
}

// A recycled burst starts as a fresh one: all three rings back at their first scale and colour
// after a largest ball hid one, exactly ten streaks and five puffs, each part back at the centre
// and fully visible.
TEST_F(HitEffectsTest, ARecycledBurstStartsAsAFreshOne) {
    const quenvale::Ball& large = makeBall(3, 2.5f, {0.0f, 0.0f});
    const quenvale::Ball& small = makeBall(1, 1.0f, {1.0f, 1.0f});
    // An unstarted clone to compare with. It is made without a parent, so it is not among the
    // controller's children, and it is switched off before a frame runs, so it keeps the
    // template's values.
    auto& fresh = *prefab(content::effects::kExploPrefab)->instantiate().getComponent<quenvale::ExplosiveEffect>();
    fresh.gameObject().setActive(false);

    controller->StartExploEffect(large);
    GameObject& first = lastEffect();
    // One second lets the first burst end and be put away, so that the next start can take it up
    // again.
    stepSeconds(1.0);
    controller->StartExploEffect(small);
    GameObject& second = lastEffect();
    EXPECT_EQ(&second, &first) << "the burst was reused";
    const auto& burst = *second.getComponent<quenvale::ExplosiveEffect>();
    EXPECT_TRUE(burst.Circle3->gameObject().activeSelf());
    const engine::SpriteRenderer* rings[] = {burst.Circle1.get(), burst.Circle2.get(), burst.Circle3.get()};
    const engine::SpriteRenderer* freshRings[] = {fresh.Circle1.get(), fresh.Circle2.get(), fresh.Circle3.get()};
    for (int i = 0; i < 3; ++i) {
        // Local scales leave out the root's scale, which follows the ball. Of the colour only
        // alpha is compared, as the hue is chosen from the palette for each burst.
        EXPECT_FLOAT_EQ(rings[i]->transform().localScale().x, freshRings[i]->transform().localScale().x) << i;
        EXPECT_FLOAT_EQ(rings[i]->color.a, freshRings[i]->color.a) << i;
    }
    EXPECT_EQ(childrenNamed(second.transform(), "Streak"), 10);
    EXPECT_EQ(childrenNamed(second.transform(), "BurstPuff"), 5);
    for (const engine::Transform* part : second.transform().children()) {
        if (part->gameObject().name() != "BurstPuff") continue;
        EXPECT_EQ(part->localPosition(), (Vec2{})) << "a puff starts at the centre";
        const auto* sprite = part->gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
        EXPECT_GT(sprite->color.a, 0.5f) << "a puff starts visible";
    }
}

}  // namespace
}  // namespace effects_tests
