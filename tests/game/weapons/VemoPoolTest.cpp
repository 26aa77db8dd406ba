/*
 * Exercises VemoPool, which keeps a stack of inactive clones for each template and reuses them
 * before making new ones. Tests spawn, despawn and preload clones, then read the pool's stack and
 * next number through VemoPool::pools, which is keyed by the template's address. Because that
 * table outlives a single test, freshTemplate supplies a new key each time and numbering starts
 * from 1 again. Destruction is deferred, so tests that need an object really gone call step after
 * destroy.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "game/weapons/VemoPool.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using quenvale::VemoPool;
using testing_support::EngineTest;

// Pools live for the whole process: every test, and every repeat of it, gets its own template.
class VemoPoolTest : public EngineTest {
protected:
    // The serial goes into a folder of the path and the name stays last, so clones are still
    // called after the plain name: "Tests/Pool/1/Bullet" gives "Bullet (1)". The position and
    // scale differ from the usual defaults, so a test can tell whether a clone kept them.
    static const engine::Template* freshTemplate(const std::string& name) {
        static int serial = 0;
        const std::string path = "Tests/Pool/" + std::to_string(++serial) + "/" + name;
        return &engine::Templates::add(path, [](engine::GameObject& root) {
            root.transform().setLocalPosition({2.0f, 3.0f});
            root.transform().setLocalScale({0.5f, 0.5f});
        });
    }

    static engine::Transform& parentAt(const std::string& name, engine::Vec2 position) {
        auto& parent = engine::GameObject::create(name);
        parent.transform().setLocalPosition(position);
        return parent.transform();
    }
};

TEST_F(VemoPoolTest, FirstSpawnMakesThePoolAndNumbersItsClones) {
    const auto* bullet = freshTemplate("Bullet");
    // Placed far from the origin so that the two ways of parenting differ: keeping the world
    // placement would give the clone a local position of (-98, -47) instead of (2, 3).
    auto& field = parentAt("Field", {100.0f, 50.0f});

    engine::GameObject& first = VemoPool::Spawn(bullet, &field);
    const VemoPool::Pool& pool = VemoPool::pools.at(bullet);
    EXPECT_EQ(pool.prefab, bullet);
    // Room for three is reserved when a pool is first made by Spawn; Preload reserves by its
    // quantity instead.
    EXPECT_EQ(pool.inactive.capacity(), 3u);
    EXPECT_EQ(first.name(), "Bullet (1)");
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_EQ(first.transform().parent(), &field);
    // Parented without keeping the world placement: the template's local values stay.
    EXPECT_EQ(first.transform().localPosition(), (engine::Vec2{2.0f, 3.0f}));
    EXPECT_EQ(first.transform().localScale(), (engine::Vec2{0.5f, 0.5f}));
    ASSERT_EQ(first.getComponents<VemoPool::PoolMember>().size(), 1u);
    // Despawn receives just the object, so this link is what ties a clone to its pool.
    EXPECT_EQ(&first.getComponent<VemoPool::PoolMember>()->myPool, &pool);

    engine::GameObject& second = VemoPool::Spawn(bullet, &field);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.name(), "Bullet (2)");
    // nextId holds the number the next new clone will get, so it is one more than the clones made.
    EXPECT_EQ(pool.nextId, 3);
}

TEST_F(VemoPoolTest, ReturnedClonesComeBackLastInFirstOutUnderTheNewParent) {
    const auto* rocket = freshTemplate("Rocket");
    auto& before = parentAt("Before", {0.0f, 0.0f});
    auto& after = parentAt("After", {40.0f, 40.0f});

    engine::GameObject& a = VemoPool::Spawn(rocket, &before);
    engine::GameObject& b = VemoPool::Spawn(rocket, &before);
    // Moved off the template's (2, 3) so that the check after reuse can show the position is not
    // reset.
    a.transform().setLocalPosition({7.0f, 8.0f});
    VemoPool::Despawn(a);
    VemoPool::Despawn(b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(a.transform().parent(), &before);  // left where it was until reused

    // b was returned last and lies on top of the stack, so it comes out before a.
    EXPECT_EQ(&VemoPool::Spawn(rocket, &after), &b);
    engine::GameObject& again = VemoPool::Spawn(rocket, &after);
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.transform().parent(), &after);
    // A reused clone keeps its last local values, even under a new parent; callers must place it
    // themselves.
    EXPECT_EQ(again.transform().localPosition(), (engine::Vec2{7.0f, 8.0f}));
    EXPECT_EQ(VemoPool::pools.at(rocket).nextId, 3);  // no new clone was made
    EXPECT_EQ(again.getComponents<VemoPool::PoolMember>().size(), 1u);
}

TEST_F(VemoPoolTest, PreloadOfAFreshTemplateLeavesTheClonesWaitingLastOnTop) {
    const auto* flake = freshTemplate("Flake");
    auto& snow = parentAt("Snow", {0.0f, 0.0f});

    VemoPool::Preload(flake, &snow, 20);
    const VemoPool::Pool& pool = VemoPool::pools.at(flake);
    EXPECT_EQ(pool.inactive.capacity(), 20u);
    EXPECT_EQ(pool.inactive.size(), 20u);
    // Asserted rather than expected, because the loop below indexes the children.
    ASSERT_EQ(snow.childCount(), 20);
    for (int i = 0; i < 20; ++i) {
        const engine::GameObject& clone = snow.child(i)->gameObject();
        EXPECT_EQ(clone.name(), "Flake (" + std::to_string(i + 1) + ")");
        EXPECT_FALSE(clone.activeSelf());
    }
    // Clones were stacked in the order 1 to 20, so the last one made is handed out first.
    EXPECT_EQ(VemoPool::Spawn(flake, &snow).name(), "Flake (20)");
}

TEST_F(VemoPoolTest, PreloadMakesOnlyTheClonesTheStackLacks) {
    const auto* dust = freshTemplate("Dust");
    auto& field = parentAt("Field", {0.0f, 0.0f});
    std::vector<engine::GameObject*> waiting;
    // All five are taken before any is returned; returning each at once would let a single clone
    // serve every Spawn.
    for (int i = 0; i < 5; ++i) waiting.push_back(&VemoPool::Spawn(dust, &field));
    for (auto* clone : waiting) VemoPool::Despawn(*clone);

    VemoPool::Preload(dust, &field, 20);
    const VemoPool::Pool& pool = VemoPool::pools.at(dust);
    // Five were waiting, so 15 are made and numbered 6 to 20. Making the full 20 would have left
    // nextId at 26.
    EXPECT_EQ(pool.nextId, 21);
    EXPECT_EQ(pool.inactive.size(), 20u);
    EXPECT_EQ(field.childCount(), 20);
}

// A negative quantity counts as zero: the pool is registered, no clone is made and no number is
// used up. The parent may be null as well.
TEST_F(VemoPoolTest, PreloadWithANegativeQuantityMakesAnEmptyPool) {
    const auto* spark = freshTemplate("Spark");
    VemoPool::Preload(spark, nullptr, -1);
    ASSERT_EQ(VemoPool::pools.count(spark), 1u);
    EXPECT_TRUE(VemoPool::pools.at(spark).inactive.empty());
    EXPECT_EQ(VemoPool::Spawn(spark, nullptr).name(), "Spark (1)");
}

TEST_F(VemoPoolTest, DestroyedClonesAreSkippedAndNumberingContinues) {
    const auto* bomb = freshTemplate("Bomb");
    auto& kept = parentAt("Kept", {0.0f, 0.0f});
    auto& doomed = engine::GameObject::create("Doomed");

    engine::GameObject& survivor = VemoPool::Spawn(bomb, &kept);
    // Parented to an object that is destroyed later, so the clone dies with it while its pool
    // still lists it.
    engine::GameObject& lost = VemoPool::Spawn(bomb, &doomed.transform());
    const engine::Ref<engine::GameObject> lostRef(&lost);
    VemoPool::Despawn(survivor);
    VemoPool::Despawn(lost);  // on top of the stack
    engine::destroy(doomed);
    // Lets the pending destruction happen; the Ref then turns false.
    step();
    ASSERT_FALSE(lostRef);

    // Spawn has to discard the dead entry on top before it reaches the survivor below.
    EXPECT_EQ(&VemoPool::Spawn(bomb, &kept), &survivor);
    EXPECT_TRUE(VemoPool::pools.at(bomb).inactive.empty());
    engine::GameObject& third = VemoPool::Spawn(bomb, &kept);
    // The numbers of lost clones are not given out again: 1 and 2 are spent, so the next is 3.
    EXPECT_EQ(third.name(), "Bomb (3)");

    // Destroyed this frame but not yet gone: it must not be handed out either.
    VemoPool::Despawn(third);
    engine::destroy(third);
    EXPECT_EQ(VemoPool::Spawn(bomb, &kept).name(), "Bomb (4)");
}

TEST_F(VemoPoolTest, DespawnOfAnObjectNotMadeByAPoolDestroysIt) {
    auto& stray = engine::GameObject::create("Stray");
    const engine::Ref<engine::GameObject> strayRef(&stray);
    VemoPool::Despawn(stray);
    // Marked at once but still present until the next step, so reading it here is valid.
    EXPECT_TRUE(stray.destroyPending());
    step();
    EXPECT_FALSE(strayRef);
}

// Three tweens run on one clone: one has the GameObject as target, one carries it as id, and the
// move belongs to its Transform. Despawn ends the first two without calling onComplete; the third
// plays to its end on the inactive clone.
TEST_F(VemoPoolTest, DespawnKillsTheObjectsOwnTweensButNotThoseOfItsComponents) {
    const auto* shell = freshTemplate("Shell");
    engine::GameObject& clone = VemoPool::Spawn(shell, nullptr);

    float targeted = 0.0f;
    float identified = 0.0f;
    bool ownCompleted = false;
    engine::tween::to([&] { return targeted; }, [&](float v) { targeted = v; }, 10.0f, 1.0f, &clone)
        .onComplete([&] { ownCompleted = true; });
    engine::tween::to([&] { return identified; }, [&](float v) { identified = v; }, 10.0f, 1.0f)
        .id(&clone)
        .onComplete([&] { ownCompleted = true; });
    bool moveCompleted = false;
    engine::tween::localMoveX(clone.transform(), 12.0f, 0.5f).onComplete([&] { moveCompleted = true; });
    stepSeconds(0.1);
    // Shows both tweens were under way, so standing still later means they were stopped.
    ASSERT_GT(targeted, 0.0f);
    ASSERT_GT(identified, 0.0f);

    VemoPool::Despawn(clone);
    const float targetedAtDespawn = targeted;
    const float identifiedAtDespawn = identified;
    // Longer than the 0.9 s the first two had left and the 0.4 s of the move, so a surviving tween
    // would have finished.
    stepSeconds(1.0);
    EXPECT_EQ(targeted, targetedAtDespawn);
    EXPECT_EQ(identified, identifiedAtDespawn);
    EXPECT_FALSE(ownCompleted);
    EXPECT_TRUE(moveCompleted);
    EXPECT_EQ(clone.transform().localPosition().x, 12.0f);
}

TEST_F(VemoPoolTest, AMissingTemplateThrowsAndMakesNothing) {
    auto& field = parentAt("Field", {0.0f, 0.0f});
    // Counted after the parent is made, so any increase would come from the failed calls.
    const std::size_t objectsBefore = world->objectCount();
    EXPECT_THROW(VemoPool::Spawn(nullptr, &field), std::invalid_argument);
    EXPECT_THROW(VemoPool::Preload(nullptr, &field, 5), std::invalid_argument);
    // The null check has to come before the table lookup, or an empty pool would stay behind under
    // a null key.
    EXPECT_EQ(VemoPool::pools.count(nullptr), 0u);
    EXPECT_EQ(world->objectCount(), objectsBefore);
    EXPECT_EQ(field.childCount(), 0);
}

}  // namespace
