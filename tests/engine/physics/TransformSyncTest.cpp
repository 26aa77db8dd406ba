/*
 * Checks that a physics body and its object's transform agree in both directions: a step writes
 * the simulated pose to the transform, and a pose set by code moves the body. The tests build
 * objects, advance the world with physicsSteps, then compare poses, collider bounds, ray hits or
 * trigger counts. Where spawn is used, fresh() comes first and callback counts are read from logs
 * by object name.
 */
#include <limits>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_testing {
namespace {

using engine::Rigidbody2D;

using PhysicsTransformSyncTest = PhysicsTest;

constexpr float kStep = 0.02f;

TEST_F(PhysicsTransformSyncTest, AMovingBodyWritesItsPoseToTheTransform) {
    GameObject& object = GameObject::create("Ball");
    object.addComponent<engine::CircleCollider2D>();
    auto& body = object.addComponent<Rigidbody2D>();
    body.setAngularVelocity(90.0f);
    // With n = 10 the sum n(n+1)/2 is 55, so the fall is 9.81 * 0.0004 * 55, about 0.216 units,
    // and the turn is 90 * 0.2 = 18 degrees.
    physicsSteps(10);
    // Box2D integrates velocity first, then position: y = -g h² n(n+1)/2.
    EXPECT_NEAR(object.transform().position().y, -9.81f * kStep * kStep * 55.0f, 1e-4f);
    EXPECT_NEAR(object.transform().rotation(), 90.0f * 10 * kStep, 1e-3f);
    EXPECT_EQ(body.position(), object.transform().position());
}

TEST_F(PhysicsTransformSyncTest, MovingTheTransformByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& object = GameObject::create("Ball");
    object.addComponent<engine::CircleCollider2D>();
    auto& body = object.addComponent<Rigidbody2D>();
    body.setGravityScale(0.0f);
    body.setVelocity({1.0f, 0.0f});
    physicsSteps(2);
    object.transform().setPosition({5.0f, 3.0f});
    object.transform().setRotation(45.0f);
    physicsSteps(1);
    // The step takes the new pose first and then integrates: 5 plus 1 unit/s for 0.02 s gives
    // 5.02. With gravity off, y stays exactly 3.
    EXPECT_NEAR(body.position().x, 5.0f + kStep, 1e-5f);
    EXPECT_FLOAT_EQ(body.position().y, 3.0f);
    EXPECT_NEAR(body.rotation(), 45.0f, 1e-4f);
    EXPECT_EQ(body.velocity(), Vec2(1.0f, 0.0f));
}

TEST_F(PhysicsTransformSyncTest, AnInactiveObjectsBodyStopsAndResumesFromTheTransform) {
    GameObject& object = GameObject::create("Ball");
    object.addComponent<engine::CircleCollider2D>();
    auto& body = object.addComponent<Rigidbody2D>();
    physicsSteps(2);
    object.setActive(false);
    const Vec2 parked = body.position();
    physicsSteps(5);
    EXPECT_EQ(body.position(), parked);
    // The ray starts 5 units above the parked body and points straight at it, so a miss shows that
    // the collider has left the queries too.
    EXPECT_FALSE(engine::Physics2D::raycast({parked.x, parked.y + 5.0f}, {0.0f, -1.0f}));

    object.transform().setPosition({3.0f, 7.0f});
    object.setActive(true);
    // No step runs between activation and this check, so setActive itself must take over the
    // transform's pose.
    EXPECT_EQ(body.position(), Vec2(3.0f, 7.0f));
    EXPECT_TRUE(engine::Physics2D::raycast({3.0f, 10.0f}, {0.0f, -1.0f}));
    physicsSteps(1);
    EXPECT_LT(object.transform().position().y, 7.0f);
}

TEST_F(PhysicsTransformSyncTest, BoundsFollowOffsetRotationAndScale) {
    GameObject& object = GameObject::create("Crate");
    auto& box = object.addComponent<engine::BoxCollider2D>();
    auto& disc = object.addComponent<engine::CircleCollider2D>();
    box.setSize({2.0f, 1.0f});
    box.setOffset({1.0f, 0.0f});
    object.transform().setRotation(90.0f);
    object.transform().setLocalScale({2.0f, 2.0f});
    // The offset (1, 0) is scaled by 2 to (2, 0), and the quarter turn carries it to (0, 2).
    EXPECT_NEAR(box.bounds().center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(box.bounds().center.y, 2.0f, 1e-5f);
    // Size 2 by 1 scaled by 2 is 4 by 2, half of that is 2 by 1, and the quarter turn swaps the
    // axes.
    EXPECT_NEAR(box.bounds().extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.bounds().extents.y, 2.0f, 1e-5f);
    object.transform().setLocalScale({1.0f, 3.0f});
    // The larger scale component sizes the circle: 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(disc.bounds().extents.x, 1.5f);
}

// Scale tweens pop colliders in from nothing: the fixture is rebuilt at every new scale.
TEST_F(PhysicsTransformSyncTest, ScalingAColliderRebuildsItEvenThroughZero) {
    fresh();
    GameObject& wall = spawn("Wall", kStatic, {0.0f, 0.0f});
    spawn("Probe", kKinematicTrigger, {2.0f, 0.0f});
    physicsSteps(2);
    EXPECT_EQ(logs["Probe"].total(), 0);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        wall.transform().setLocalScale({4.0f, 1.0f});
        physicsSteps(2);
        // Growing to width 4 reaches the probe at x = 2, and each round must count as a new
        // contact, so enters equals the round number.
        EXPECT_EQ(logs["Probe"].enters, round);
        wall.transform().setLocalScale({0.0f, 0.0f});
        physicsSteps(2);
        // Of the two steps at full size the first gives the enter and the second the stay; the two
        // at zero scale must add none.
        EXPECT_EQ(logs["Probe"].stays, round);  // the one while scaled up
    }
}

TEST_F(PhysicsTransformSyncTest, ANonFinitePoseIsRefusedOnceAndTheBodyStays) {
    fresh();
    GameObject& object = spawn("Lost", kKinematic, {1.0f, 1.0f});
    auto& body = *object.getComponent<Rigidbody2D>();
    physicsSteps(1);
    // Created after the set-up, so it counts just the errors of the steps below.
    ErrorCount log;
    object.transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    physicsSteps(3);
    // Three steps see the same bad pose, yet it is reported once.
    EXPECT_EQ(log.errors, 1);
    EXPECT_EQ(body.position(), Vec2(1.0f, 1.0f));
    // A refusal does not block later poses: the next finite one is taken as usual.
    object.transform().setPosition({2.0f, 2.0f});
    physicsSteps(1);
    EXPECT_EQ(body.position(), Vec2(2.0f, 2.0f));
}

}  // namespace
}  // namespace physics_testing
