/*
 * Checks how transforms combine through parents, what reparenting keeps, and how siblings are
 * ordered. Objects are placed by local values, and the results are read back as world values or
 * the other way round, without running a frame in between. The expected numbers are small enough
 * to work out by hand.
 */
#include <cmath>

#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using testing_support::EngineTest;

// Rotation leaves small rounding errors, so positions are compared with a tolerance; the text
// names the failing check.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldValuesComposeThroughTheHierarchy) {
    auto& parent = GameObject::create("Parent");
    parent.transform().setLocalPosition({10, 0});
    parent.transform().setLocalRotation(90);
    parent.transform().setLocalScale({2, 2});
    auto& child = GameObject::create("Child", &parent.transform());
    child.transform().setLocalPosition({1, 0});

    // Scale comes first, then rotation, then offset: (1, 0) becomes (2, 0), turns to (0, 2) and
    // lands at (10, 2).
    expectNear(child.transform().position(), {10, 2}, "rotated and scaled offset");
    EXPECT_NEAR(child.transform().rotation(), 90, 1e-4f);
    expectNear(child.transform().lossyScale(), {2, 2}, "scale");

    // The inverse path: minus the parent's position gives (0, -4), turned back by 90 degrees (-4,
    // 0), halved (-2, 0).
    child.transform().setPosition({10, -4});
    expectNear(child.transform().localPosition(), {-2, 0}, "world set back to local");
    parent.transform().setLocalPosition({0, 0});
    expectNear(child.transform().position(), {0, -4}, "child follows the parent");
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    auto& a = GameObject::create("A");
    a.transform().setLocalPosition({5, 5});
    a.transform().setLocalScale({2, 2});
    auto& b = GameObject::create("B");
    b.transform().setLocalPosition({1, 1});

    // Keeping the world placement means solving for new local values: (1 - 5) / 2 = -2 on both
    // axes, and scale 1 / 2 = 0.5.
    ASSERT_TRUE(b.transform().setParent(&a.transform(), true));
    expectNear(b.transform().position(), {1, 1}, "kept world");
    expectNear(b.transform().localPosition(), {-2, -2}, "new local");
    expectNear(b.transform().localScale(), {0.5f, 0.5f}, "scale compensated");

    // With false the local values stay as they are, so (-2, -2) now counts as the world position.
    ASSERT_TRUE(b.transform().setParent(nullptr, false));
    expectNear(b.transform().position(), {-2, -2}, "kept local");
    EXPECT_EQ(b.transform().parent(), nullptr);

    b.transform().setParent(&a.transform());
    EXPECT_FALSE(a.transform().setParent(&b.transform())) << "a parent cannot go under its own child";
    EXPECT_FALSE(a.transform().setParent(&a.transform()));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    auto& parent = GameObject::create("P");
    auto& x = GameObject::create("X", &parent.transform());
    auto& y = GameObject::create("Y", &parent.transform());
    auto& z = GameObject::create("Z", &parent.transform());
    EXPECT_EQ(z.transform().siblingIndex(), 2);
    // X Y Z becomes Z X Y, and moving X last then gives Z Y X.
    z.transform().setAsFirstSibling();
    x.transform().setAsLastSibling();
    EXPECT_EQ(parent.transform().child(0), &z.transform());
    EXPECT_EQ(parent.transform().child(1), &y.transform());
    EXPECT_EQ(parent.transform().child(2), &x.transform());
    // An index past the end is cut to the last place, while asking for a child past the end gives
    // null.
    y.transform().setSiblingIndex(99);
    EXPECT_EQ(y.transform().siblingIndex(), 2);
    EXPECT_EQ(parent.transform().child(3), nullptr);
}

}  // namespace
