/*
 * Checks when a contact ends, carries on or starts over as colliders are disabled, objects
 * deactivated or destroyed, and bodies or triggers change type while two shapes overlap. Each test
 * calls fresh() for an engine without gravity, spawns overlapping boxes that record their
 * callbacks into logs keyed by object name, and runs physics steps around the change. A trigger
 * overlap present from the start gives one enter on the first step and a stay on each later one,
 * so the counts tell a kept contact from a new one.
 */
#include "engine/physics/Collider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_testing {
namespace {

using ContactLifetimeTest = PhysicsTest;

// Ways to take a side out of its contact. The first two can be undone; a destroyed object cannot
// come back.
enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

struct PairOfSides {
    const char* name;
    Side a;
    Side b;
};

// One pair Box2D reports, one the world's own overlap pass finds.
constexpr PairOfSides kTriggerPairs[] = {
    {"dynamic into static trigger", kDynamic, kStaticTrigger},
    {"kinematic trigger into kinematic", kKinematicTrigger, kKinematic},
};

TEST_F(ContactLifetimeTest, ARemovedSideEndsItsContactsWithoutNewBeginsAndComesBackWithAnEnter) {
    for (const PairOfSides& pair : kTriggerPairs) {
        for (Removal removal : {Removal::DisableCollider, Removal::DeactivateObject, Removal::DestroyObject}) {
            SCOPED_TRACE(std::string(pair.name) + ", removal " + std::to_string(static_cast<int>(removal)));
            fresh();
            GameObject& a = spawn("A", pair.a, {0.0f, 0.0f});
            spawn("B", pair.b, {0.5f, 0.0f});
            // Both sides enter on the first step and stay on the second, so the contact is
            // established before the removal.
            physicsSteps(2);
            ASSERT_EQ(logs["A"].enters, 1);
            ASSERT_EQ(logs["B"].enters, 1);

            switch (removal) {
                case Removal::DisableCollider: a.getComponent<engine::Collider2D>()->setEnabled(false); break;
                case Removal::DeactivateObject: a.setActive(false); break;
                case Removal::DestroyObject:
                    engine::destroy(a);
                    step();  // destruction happens at the end of the frame
                    break;
            }
            // Zeroes the counts so that only events after the removal show. The entries are reset
            // in place because each recorder keeps a pointer into the map.
            clearLogs();
            physicsSteps(3);
            EXPECT_EQ(logs["A"].total(), 0);
            EXPECT_EQ(logs["B"].total(), 0);

            // There is nothing left to switch back on, so this case ends here, once the world is
            // seen to have dropped the pair too.
            if (removal == Removal::DestroyObject) {
                EXPECT_EQ(world->find("A"), nullptr);
                EXPECT_EQ(physics().contactPairCount(), 0u);
                continue;
            }
            if (removal == Removal::DisableCollider) a.getComponent<engine::Collider2D>()->setEnabled(true);
            else a.setActive(true);
            // Enter on the first step, stay on the second. A contact that had only been paused
            // would show 0 enters and 2 stays.
            physicsSteps(2);
            for (const char* name : {"A", "B"}) {
                EXPECT_EQ(logs[name].enters, 1) << name;
                EXPECT_EQ(logs[name].stays, 1) << name;
            }
        }
    }
}

// Pools do this: an object switched off and on again between two steps is a new contact.
TEST_F(ContactLifetimeTest, ASideSwitchedOffAndOnBetweenStepsBeginsAgain) {
    for (const PairOfSides& pair : kTriggerPairs) {
        for (Removal removal : {Removal::DisableCollider, Removal::DeactivateObject}) {
            SCOPED_TRACE(std::string(pair.name) + ", removal " + std::to_string(static_cast<int>(removal)));
            fresh();
            GameObject& a = spawn("A", pair.a, {0.0f, 0.0f});
            spawn("B", pair.b, {0.5f, 0.0f});
            physicsSteps(2);
            if (removal == Removal::DisableCollider) {
                a.getComponent<engine::Collider2D>()->setEnabled(false);
                a.getComponent<engine::Collider2D>()->setEnabled(true);
            } else {
                a.setActive(false);
                a.setActive(true);
            }
            // Adds the second enter; the one stay dates from before the switch. A contact that
            // survived would show 1 enter and 2 stays.
            physicsSteps(1);
            for (const char* name : {"A", "B"}) {
                EXPECT_EQ(logs[name].enters, 2) << name;
                EXPECT_EQ(logs[name].stays, 1) << name;
            }
        }
    }
}

// A hook that disables a collider stops that collider's other events of the same step.
TEST_F(ContactLifetimeTest, AColliderDisabledByAHookSendsNoMoreOfThatStepsEvents) {
    for (Kind targets : {Kind::Static, Kind::Dynamic}) {
        SCOPED_TRACE(kindName(targets));
        fresh();
        // Three wide, so it spans -1.5 to 1.5 and overlaps both targets, while X (-1.5 to -0.5)
        // and Y (0.5 to 1.5) don't touch each other.
        spawn("Bullet", kKinematicTrigger, {0.0f, 0.0f}, {3.0f, 1.0f});
        for (const char* name : {"X", "Y"}) {
            GameObject& target = spawn(name, {targets, false}, {name[0] == 'X' ? -1.0f : 1.0f, 0.0f});
            // For either target the other side is the bullet, so whichever is told first must
            // silence the second.
            recorder(target).onBegin = [](ContactRecorder&, engine::Collider2D& other) { other.setEnabled(false); };
        }
        physicsSteps(3);
        EXPECT_EQ(logs["X"].enters + logs["Y"].enters, 1);
        // The bullet's own enter may be delivered before or after the hook that disables it, so
        // both 0 and 1 are right.
        EXPECT_LE(logs["Bullet"].enters, 1);
        EXPECT_EQ(logs["Bullet"].stays + logs["X"].stays + logs["Y"].stays, 0);
    }
}

TEST_F(ContactLifetimeTest, HooksMayDestroySpawnAndSwitchBodiesDuringDelivery) {
    fresh();
    GameObject& bullet = spawn("Bullet", kKinematicTrigger, {0.0f, 0.0f});
    GameObject& ball = spawn("Ball", kKinematic, {0.5f, 0.0f});
    recorder(bullet).onBegin = [this](ContactRecorder& self, engine::Collider2D& other) {
        // Without this check, a meeting with the spark could spawn another spark.
        if (other.gameObject().name() != "Ball") return;
        spawn("Spark", kStaticTrigger, self.transform().position());
        engine::destroy(self.gameObject());
    };
    recorder(ball).onBegin = [](ContactRecorder& self, engine::Collider2D& other) {
        // Turns the ball dynamic in the middle of delivery, so it meets the spark as a pair Box2D
        // reports, not one from the world's own pass.
        if (other.gameObject().name() == "Bullet") self.getComponent<engine::Rigidbody2D>()->setKinematic(false);
    };
    physicsSteps(4);
    EXPECT_EQ(world->find("Bullet"), nullptr);
    EXPECT_EQ(logs["Spark"].enters, 1);
    EXPECT_EQ(logs["Ball"].enters, 2);  // the bullet, then the spark
    EXPECT_FALSE(ball.getComponent<engine::Rigidbody2D>()->isKinematic());
}

// A ball that stops sliding in (kinematic to dynamic) while a bullet overlaps it is not hit twice.
TEST_F(ContactLifetimeTest, SwitchingBodyTypeWhileOverlappingKeepsTheContact) {
    fresh();
    spawn("Bullet", kKinematicTrigger, {0.0f, 0.0f});
    GameObject& ball = spawn("Ball", kKinematic, {0.5f, 0.0f});
    auto& body = *ball.getComponent<engine::Rigidbody2D>();
    physicsSteps(2);
    // Moves the pair from the world's own overlap pass to Box2D's contacts, and the later switch
    // moves it back. Neither may report a new enter.
    body.setKinematic(false);
    physicsSteps(3);
    body.setKinematic(true);
    physicsSteps(3);
    for (const char* name : {"Bullet", "Ball"}) {
        EXPECT_EQ(logs[name].enters, 1) << name;
        // 2 + 3 + 3 = 8 steps: one enter and seven stays.
        EXPECT_EQ(logs[name].stays, 7) << name;
    }
}

TEST_F(ContactLifetimeTest, ATriggerTurnedSolidBeginsACollision) {
    fresh();
    spawn("Ball", kDynamic, {0.0f, 0.0f});
    GameObject& zone = spawn("Zone", kStaticTrigger, {0.5f, 0.0f});
    physicsSteps(2);
    ASSERT_EQ(logs["Ball"].enters, 1);
    zone.getComponent<engine::Collider2D>()->setTrigger(false);
    // The recorder counts stays for triggers only, so as a solid pair these two steps add one
    // collision and nothing else.
    physicsSteps(2);
    for (const char* name : {"Ball", "Zone"}) {
        EXPECT_EQ(logs[name].collisions, 1) << name;
        EXPECT_EQ(logs[name].stays, 1) << name;  // only the one before the change
    }
}

}  // namespace
}  // namespace physics_testing
