#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace physics_testing;

class LayerCollisionTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        fresh();
    }
};

// Solid pairs go through Box2D's filter, trigger pairs of non-dynamic bodies through the engine's
// own overlap pass: the matrix must silence both, and only for the named pair of layers.
TEST_F(LayerCollisionTest, IgnoredLayersMeetNeitherAsSolidsNorAsTriggers) {
    struct Case {
        Side a, b;
    };
    for (const Case& pair : {Case{kDynamic, kDynamic}, Case{kKinematicTrigger, kDynamic},
                             Case{kKinematicTrigger, kKinematicTrigger}, Case{kStaticTrigger, kKinematic},
                             Case{kKinematic, kStaticTrigger}}) {
        fresh();
        engine::Physics2D::ignoreLayerCollision(3, 4);
        GameObject& a = spawn("a", pair.a, {0.0f, 0.0f});
        GameObject& b = spawn("b", pair.b, {0.6f, 0.0f});
        GameObject& c = spawn("c", pair.b, {-0.6f, 0.0f});
        a.setLayer(3);
        b.setLayer(4);
        c.setLayer(5);
        physicsSteps(3);
        SCOPED_TRACE(std::string(kindName(pair.a.kind)) + " / " + kindName(pair.b.kind));
        EXPECT_EQ(logs["b"].total(), 0);
        EXPECT_GT(logs["c"].total(), 0);
    }
}

TEST_F(LayerCollisionTest, MatrixIsSymmetricAndCanBeUndone) {
    engine::Physics2D::ignoreLayerCollision(7, 2);
    EXPECT_TRUE(engine::Physics2D::getIgnoreLayerCollision(2, 7));
    EXPECT_FALSE(engine::Physics2D::getIgnoreLayerCollision(2, 2));
    engine::Physics2D::ignoreLayerCollision(2, 7, false);
    EXPECT_FALSE(engine::Physics2D::getIgnoreLayerCollision(7, 2));
    engine::Physics2D::ignoreLayerCollision(-1, 40);  // out of range: nothing to ignore
    EXPECT_FALSE(engine::Physics2D::getIgnoreLayerCollision(-1, 40));
}

}  // namespace
