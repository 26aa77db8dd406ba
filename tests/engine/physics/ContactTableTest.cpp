#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_testing {
namespace {

enum class Expect { Nothing, Collision, Trigger };

struct PairCase {
    Side a;
    Side b;
    Expect expect;
};

// Every pairing of body kinds with and without triggers that the game meets.
constexpr PairCase kPairs[] = {
    {kDynamic, kStatic, Expect::Collision},
    {kDynamic, kDynamic, Expect::Collision},
    {kDynamic, kKinematic, Expect::Collision},
    {kKinematic, kKinematic, Expect::Nothing},
    {kKinematic, kStatic, Expect::Nothing},
    {kDynamicTrigger, kStatic, Expect::Trigger},
    {kDynamic, kStaticTrigger, Expect::Trigger},
    {kDynamicTrigger, kDynamicTrigger, Expect::Trigger},
    {kDynamicTrigger, kKinematic, Expect::Trigger},
    {kDynamic, kKinematicTrigger, Expect::Trigger},
    {kKinematicTrigger, kKinematic, Expect::Trigger},
    {kKinematic, kKinematicTrigger, Expect::Trigger},
    {kKinematicTrigger, kKinematicTrigger, Expect::Trigger},
    {kKinematicTrigger, kStatic, Expect::Trigger},
    {kKinematic, kStaticTrigger, Expect::Trigger},
    {kStaticTrigger, kKinematicTrigger, Expect::Trigger},
    {kStaticTrigger, kStatic, Expect::Nothing},
};

std::string describe(const PairCase& c) {
    auto side = [](Side s) { return std::string(kindName(s.kind)) + (s.trigger ? " trigger" : " solid"); };
    return side(c.a) + " against " + side(c.b);
}

using ContactTableTest = PhysicsTest;

// Overlapping from the start, over five steps: a solid pair begins once; a trigger pair
// enters on the first step and stays on each of the four after.
TEST_F(ContactTableTest, EachPairingReportsItsKindOfContactToBothSides) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(describe(c));
        fresh();
        spawn("A", c.a, {0.0f, 0.0f});
        spawn("B", c.b, {0.6f, 0.2f});
        physicsSteps(5);
        for (const char* name : {"A", "B"}) {
            SCOPED_TRACE(name);
            const ContactLog& log = logs[name];
            EXPECT_EQ(log.collisions, c.expect == Expect::Collision ? 1 : 0);
            EXPECT_EQ(log.enters, c.expect == Expect::Trigger ? 1 : 0);
            EXPECT_EQ(log.stays, c.expect == Expect::Trigger ? 4 : 0);
        }
    }
}

// Teleporting by code: parting ends the contact without a callback, coming back begins anew.
TEST_F(ContactTableTest, PartingAndComingBackBeginsAgain) {
    const PairCase cases[] = {
        {kDynamicTrigger, kStatic, Expect::Trigger},      // Box2D's sensor contact
        {kKinematicTrigger, kStatic, Expect::Trigger},    // found by the world's own pass
        {kKinematicTrigger, kKinematic, Expect::Trigger},
        {kDynamic, kStatic, Expect::Collision},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(describe(c));
        fresh();
        GameObject& mover = spawn("A", c.a, {-5.0f, 0.0f});
        spawn("B", c.b, {0.0f, 0.0f});
        physicsSteps(2);
        EXPECT_EQ(logs["A"].total() + logs["B"].total(), 0);

        for (int visit = 1; visit <= 2; ++visit) {
            SCOPED_TRACE(visit);
            mover.transform().setPosition({0.5f, 0.0f});
            physicsSteps(3);
            const int begins = c.expect == Expect::Trigger ? logs["B"].enters : logs["B"].collisions;
            EXPECT_EQ(begins, visit);
            EXPECT_EQ(logs["B"].stays, c.expect == Expect::Trigger ? 2 * visit : 0);
            mover.transform().setPosition({-5.0f, 0.0f});
            physicsSteps(3);
            EXPECT_EQ(logs["B"].stays, c.expect == Expect::Trigger ? 2 * visit : 0);
        }
    }
}

// A collider with no body of its own under a body's object moves with that body (on a static
// body of its own that follows the transform) and so never touches it; it still meets others.
TEST_F(ContactTableTest, AChildColliderWithoutABodyNeverTouchesItsParentsBody) {
    for (Kind parentKind : {Kind::Dynamic, Kind::Kinematic}) {
        for (bool childIsTrigger : {false, true}) {
            SCOPED_TRACE(std::string(kindName(parentKind)) + (childIsTrigger ? ", trigger child" : ", solid child"));
            fresh();
            GameObject& parent = spawn("Parent", {parentKind, false}, {0.0f, 0.0f});
            GameObject& child = GameObject::create("Child", &parent.transform());
            child.transform().setLocalPosition({0.8f, 0.0f});
            child.addComponent<engine::BoxCollider2D>().setTrigger(childIsTrigger);
            child.addComponent<ContactRecorder>().log = &logs["Child"];
            spawn("Probe", kKinematicTrigger, {1.6f, 0.0f});
            physicsSteps(5);
            EXPECT_EQ(logs["Parent"].total(), 0);
            EXPECT_EQ(parent.transform().position(), Vec2(0.0f, 0.0f));
            EXPECT_EQ(logs["Child"].enters, 1);
            EXPECT_EQ(logs["Child"].collisions, 0);
        }
    }
}

// A ball dropped 2 m onto the ground meets it at about 6.3 m/s.
TEST_F(ContactTableTest, ACollisionTellsEachSideAboutTheOther) {
    GameObject& ground = spawn("Ground", kStatic, {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject& ball = GameObject::create("Ball");
    ball.transform().setPosition({1.0f, 3.0f});
    auto& body = ball.addComponent<engine::Rigidbody2D>();
    auto& disc = ball.addComponent<engine::CircleCollider2D>();
    ball.addComponent<ContactRecorder>().log = &logs["Ball"];
    physicsSteps(60);

    ASSERT_EQ(logs["Ball"].collisions, 1);
    ASSERT_EQ(logs["Ground"].collisions, 1);
    const engine::Collision2D& seenByBall = *logs["Ball"].lastCollision;
    EXPECT_EQ(seenByBall.collider, ground.getComponent<engine::Collider2D>());
    EXPECT_EQ(seenByBall.gameObject, &ground);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.ownCollider, &disc);
    EXPECT_NEAR(seenByBall.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.point.x, 1.0f, 0.02f);
    EXPECT_NEAR(seenByBall.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 0.0f, 1e-4f);
    EXPECT_GT(seenByBall.relativeVelocity.y, 5.5f);
    EXPECT_LT(seenByBall.relativeVelocity.y, 7.0f);

    const engine::Collision2D& seenByGround = *logs["Ground"].lastCollision;
    EXPECT_EQ(seenByGround.collider, &disc);
    EXPECT_EQ(seenByGround.gameObject, &ball);
    EXPECT_EQ(seenByGround.rigidbody, &body);
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(seenByGround.relativeVelocity.y, -seenByBall.relativeVelocity.y);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // resting on the ground
}

}  // namespace
}  // namespace physics_testing
