/*
 * Casts rays at static boxes on named layers, and checks how layer names become numbers and bit
 * masks. shelf() places a box on the layer a name stands for, and a mask built from the same name
 * selects it. Rays are cast straight after spawning, with no physics step in between.
 */
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_testing {
namespace {

using engine::Layers;
using engine::Physics2D;

class RaycastTest : public PhysicsTest {
protected:
    /// A 2-wide, 1-high static box centred at (0, y).
    engine::Collider2D& shelf(const char* name, const char* layer, float y, bool trigger = false) {
        GameObject& object = spawn(name, {Kind::Static, trigger}, {0.0f, y}, {2.0f, 1.0f});
        object.setLayer(Layers::nameToLayer(layer));
        return *object.getComponent<engine::Collider2D>();
    }
};

// Looking up from the origin: a wall at 2, a target trigger at 3, targets at 4 and 6.
TEST_F(RaycastTest, HitsTheClosestColliderOnTheMaskedLayersOnly) {
    shelf("Wall", "RaycastWalls", 2.0f);
    engine::Collider2D& sensor = shelf("Sensor", "RaycastTargets", 3.0f, true);
    engine::Collider2D& near = shelf("Near", "RaycastTargets", 4.0f);
    shelf("Far", "RaycastTargets", 6.0f);
    const int targets = Layers::mask("RaycastTargets");
    const Vec2 up{0.0f, 2.0f};  // any length

    struct Cast {
        float distance;
        int mask;
        bool hitTriggers;
        engine::Collider2D* expected;
        float distanceToHit;
    };
    // Boxes are 1 high, so the face met lies half a unit below the centre: 3 gives 2.5 for the
    // sensor, 4 gives 3.5 for Near, 2 gives 1.5 for the wall. With triggers off, a ray 3 long ends
    // before 3.5 and meets nothing.
    const Cast casts[] = {
        {10.0f, targets, true, &sensor, 2.5f},
        {10.0f, targets, false, &near, 3.5f},
        {3.0f, targets, false, nullptr, 0.0f},
        {10.0f, Layers::mask("RaycastWalls", "RaycastTargets"), true,
         world->find("Wall")->getComponent<engine::Collider2D>(), 1.5f},
        {10.0f, Layers::mask("RaycastNothingHere"), true, nullptr, 0.0f},
        {0.0f, targets, true, nullptr, 0.0f},
    };
    for (const Cast& cast : casts) {
        SCOPED_TRACE(cast.distanceToHit);
        const auto hit = Physics2D::raycast({0.0f, 0.0f}, up, cast.distance, cast.mask, cast.hitTriggers);
        if (!cast.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, cast.expected);
        EXPECT_NEAR(hit->distance, cast.distanceToHit, 0.02f);  // boxes carry Box2D's 0.01 skin
        EXPECT_NEAR(hit->point.y, cast.distanceToHit, 0.02f);
        EXPECT_FLOAT_EQ(hit->point.x, 0.0f);
        EXPECT_FLOAT_EQ(hit->normal.y, -1.0f);
    }
}

TEST_F(RaycastTest, AnEndlessRayReachesFarAndABadRayIsRefused) {
    shelf("Far", "RaycastTargets", 500.0f);
    // Distance and mask are left at their defaults; the box centred at 500 is met at its lower
    // face, 499.5.
    const auto hit = Physics2D::raycast({0.0f, 0.0f}, {0.0f, 1.0f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 499.5f, 0.05f);

    ErrorCount log;
    EXPECT_FALSE(Physics2D::raycast({0.0f, 0.0f}, {0.0f, 0.0f}));  // no direction: nothing met
    EXPECT_EQ(log.errors, 0);
    // Unlike a missing direction, a negative distance and a NaN origin log an error each.
    EXPECT_FALSE(Physics2D::raycast({0.0f, 0.0f}, {0.0f, 1.0f}, -1.0f));
    EXPECT_FALSE(Physics2D::raycast({std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.0f, 1.0f}));
    EXPECT_EQ(log.errors, 2);
}

TEST(PhysicsLayerTest, NamesRegisterOnFirstUseUpToThirtyTwo) {
    // A table of its own, so the numbers given out depend only on the calls below.
    engine::LayerTable table;
    EXPECT_EQ(table.nameToLayer("Default"), 0);
    EXPECT_EQ(table.nameToLayer("Balls"), 1);
    EXPECT_EQ(table.nameToLayer("Walls"), 2);
    EXPECT_EQ(table.nameToLayer("Balls"), 1);
    EXPECT_EQ(table.layerToName(2), "Walls");
    EXPECT_EQ(table.layerToName(40), "");
    // Walls is 2 and Default is 0, so bits 2 and 0 are set.
    EXPECT_EQ(table.mask({"Walls", "Default"}), 0b101);
    EXPECT_FALSE(Layers::contains(~0, 32));
    EXPECT_TRUE(Layers::contains(table.mask({"Walls"}), 2));

    ErrorCount log;
    // Numbers 0 to 2 are taken, so this fills 3 to 31.
    for (int i = 3; i < engine::LayerTable::kCount; ++i) EXPECT_EQ(table.nameToLayer("L" + std::to_string(i)), i);
    EXPECT_EQ(log.errors, 0);
    EXPECT_EQ(table.layerToName(31), "L31");
    EXPECT_EQ(table.nameToLayer("OneTooMany"), -1);
    EXPECT_EQ(table.nameToLayer(""), -1);
    // The name that found no room is left out and Balls keeps its bit 1. This is the third error,
    // after the two refused names above.
    EXPECT_EQ(table.mask({"OneTooMany", "Balls"}), 0b10);
    EXPECT_EQ(log.errors, 3);
}

}  // namespace
}  // namespace physics_testing
