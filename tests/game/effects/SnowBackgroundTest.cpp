/*
 * Checks that snow flakes spread over an area, fall, and are reused from a pool when they land.
 * The fixture builds a canvas area with a registered flake template, and the tests step frames and
 * read the flakes as children of the snow object. Positions are local to the area, whose centre is
 * zero, so its edges lie at plus and minus half its size. A step must come first, since the flakes
 * are spread at the end of the first frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/ui/UiBuilder.h"
#include "game/effects/SnowBackground.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using engine::UiBuilder;
using quenvale::SnowBackground;

const std::string kFlake = "Tests/Effects/Flake";
constexpr float kWidth = 400.0f;
constexpr float kHeight = 300.0f;

/// A snow area on a canvas, its own rect as the area, as the layouts build it.
class SnowBackgroundTest : public testing_support::EngineTest {
protected:
    // The fixed seed makes the random flakes repeat from run to run. The template has to be
    // registered before find can return it for ImageSnow.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::seed(11);
        engine::Templates::add(kFlake, [](GameObject& root) { UiBuilder(root).size({30, 30}).image(nullptr); });
        UiBuilder area = UiBuilder::canvas("Canvas").child("Snow").size({kWidth, kHeight});
        snow = &area.object().addComponent<SnowBackground>();
        snow->ImageSnow = engine::Templates::find(kFlake);
        snow->RectArea = &area.rect();
    }

    // Reads each child's own active flag, so hiding the snow object itself does not change the
    // count. Passing false also counts flakes that lie switched off in the pool.
    std::vector<GameObject*> flakes(bool activeOnly = true) const {
        std::vector<GameObject*> out;
        for (engine::Transform* child : snow->transform().children())
            if (!activeOnly || child->gameObject().activeSelf()) out.push_back(&child->gameObject());
        return out;
    }
    static engine::Vec2 at(const GameObject* flake) { return flake->transform().localPosition(); }

    SnowBackground* snow = nullptr;
};

TEST_F(SnowBackgroundTest, FiftyPooledFlakesFallThroughTheAreaForever) {
    step();
    ASSERT_EQ(flakes().size(), 50u) << "spread once the first frame has ended";
    for (const GameObject* flake : flakes()) {
        EXPECT_GE(at(flake).x, -kWidth / 2);
        EXPECT_LE(at(flake).x, kWidth / 2);
        EXPECT_GE(at(flake).y, -kHeight / 2);
        EXPECT_LE(at(flake).y, kHeight / 2);
        const float scale = flake->transform().localScale().x;
        EXPECT_GE(scale, 0.2f);
        EXPECT_LE(scale, 1.0f);
        const float alpha = flake->getComponent<engine::UiImage>()->color.a;
        EXPECT_GE(alpha, 0.5f);
        EXPECT_LE(alpha, 1.0f);
    }
    int newAtTop = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        step();
        ASSERT_EQ(flakes().size(), 50u) << "frame " << frame;
        // Counts inactive children too: a clone made beside a switched-off flake would raise this
        // to 51 even though 50 are active.
        ASSERT_EQ(flakes(false).size(), 50u) << "landed flakes are reused, never cloned anew";
        for (const GameObject* flake : flakes()) {
            ASSERT_GE(at(flake).y, -kHeight / 2 - 1e-3f) << "never below the bottom edge";
            // The top edge is at y = 150, so a flake above 149 counts. One that stays there for
            // several frames is counted again, so the sum only tells none from some.
            if (at(flake).y > kHeight / 2 - 1.0f) ++newAtTop;
        }
    }
    EXPECT_GT(newAtTop, 0) << "landed flakes come back at the top edge";
}

TEST_F(SnowBackgroundTest, AFlakeStartingAtTheBottomEdgeIsAtOnceReplacedByOneAtTheTop) {
    step();
    snow->CreateSnow(-kHeight / 2);
    ASSERT_EQ(flakes().size(), 51u);
    GameObject* atBottom = nullptr;
    // The exact comparison works because no step has run since CreateSnow placed the flake at
    // -150.
    for (GameObject* flake : flakes())
        if (at(flake).y == -kHeight / 2) atBottom = flake;
    ASSERT_NE(atBottom, nullptr);
    step();
    EXPECT_EQ(flakes().size(), 51u);
    EXPECT_TRUE(atBottom->activeSelf()) << "the pool hands the landed flake straight back";
    EXPECT_FLOAT_EQ(at(atBottom).y, kHeight / 2);
}

TEST_F(SnowBackgroundTest, ResizingTheAreaChangesOnlyTheFlakesMadeAfterwards) {
    step();
    // The area becomes 1200 by 600, which puts its top edge at y = 300 and its sides at x = -600
    // and 600.
    snow->RectArea->setSizeDelta({3 * kWidth, 2 * kHeight});
    // Each flake of the old area falls on inside it, unless it landed and came back (the pool
    // hands out the same object) at the new top edge.
    for (int frame = 0; frame < 30; ++frame) {
        std::map<const GameObject*, engine::Vec2> was;
        for (const GameObject* flake : flakes()) was[flake] = at(flake);
        step();
        for (const auto& [flake, before] : was) {
            // Half of the new height of 600 equals kHeight, so a flake exactly there has just come
            // back at the new top and no longer follows its old path.
            if (at(flake).y == kHeight) continue;
            if (std::abs(before.x) > kWidth / 2 || before.y > kHeight / 2) continue;  // made after the resize
            EXPECT_FLOAT_EQ(at(flake).x, before.x);
            EXPECT_LE(at(flake).y, before.y);
            EXPECT_GE(at(flake).y, -kHeight / 2 - 1e-3f) << "it lands on the old bottom edge";
        }
    }
    // The old area ends at y = 150 and x = -200 and 200, so a flake beyond these limits can only
    // come from the new one. The search stops at the first such flake, or fails after 480 frames.
    bool madeInTheNewArea = false;
    for (int frame = 0; frame < 60 * 8 && !madeInTheNewArea; ++frame) {
        step();
        for (const GameObject* flake : flakes())
            if (at(flake).y > kHeight / 2 + 1.0f || std::abs(at(flake).x) > kWidth / 2) madeInTheNewArea = true;
    }
    EXPECT_TRUE(madeInTheNewArea) << "new flakes start at the new top edge, across the new width";
}

TEST_F(SnowBackgroundTest, FlakesWaitWhileTheAreaIsHiddenAndGoOnWhenItIsBack) {
    step(30);
    std::map<const GameObject*, engine::Vec2> placed;
    for (const GameObject* flake : flakes()) placed[flake] = at(flake);
    snow->gameObject().setActive(false);
    step(120);
    snow->gameObject().setActive(true);
    ASSERT_EQ(flakes().size(), placed.size());
    // Positions must match exactly: 120 hidden frames may not move a flake, nor may it jump on
    // return to make up for the lost time.
    for (const auto& [flake, was] : placed) EXPECT_EQ(at(flake), was);
    step(30);
    int moved = 0;
    // Each comparison adds 0 or 1, so moved is the number of flakes that left their place after
    // the area came back.
    for (const auto& [flake, was] : placed) moved += !(at(flake) == was);
    EXPECT_GT(moved, 40);
}

TEST_F(SnowBackgroundTest, WithoutAFlakeTemplateNothingFalls) {
    GameObject& bare = GameObject::create("Bare");
    // Neither ImageSnow nor RectArea is set here, so the direct call and the frames after it must
    // both cope with that and leave no child behind.
    bare.addComponent<SnowBackground>().CreateSnow(0.0f);
    step(3);
    EXPECT_EQ(bare.transform().childCount(), 0);
}

}  // namespace
