/*
 * Checks how a Rigidbody2D answers forces, impulses, type switches and bad values, and how it
 * takes over its object's colliders. The force and impulse tests share one table: each row gets a
 * restarted engine and a body without gravity, and the velocity is compared with one worked out
 * from push and mass. The fixture's fresh() is not used here, so the world keeps its default
 * gravity and a test that doesn't want it sets the body's gravity scale to zero or makes the body
 * kinematic.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Template.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_testing {
namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;

using PhysicsRigidbodyTest = PhysicsTest;

// Seconds per physics step. The expected distances and velocities hold only while the world steps
// by the same amount.
constexpr float kStep = 0.02f;

// None gives a body without a collider, whose mass cannot come from a shape.
enum class Shape { None, Box2x2, CircleRadius1 };

struct PushCase {
    float mass;
    Shape shape;  // the mass holds whatever the colliders' area
    Vec2 push;
};

// As a force, the first row changes the velocity by 10 × 0.02 ÷ 2 = 0.1 in x and -0.04 in y; as an
// impulse, by 5 and -2.
constexpr PushCase kPushes[] = {
    {2.0f, Shape::None, {10.0f, -4.0f}},
    {3.0f, Shape::Box2x2, {6.0f, 0.0f}},
    {0.5f, Shape::CircleRadius1, {-1.0f, 2.5f}},
};

// Adds the collider before the body and sets the mass last, so the mass given must win over one
// derived from the shape's area.
Rigidbody2D& weightlessBody(GameObject& object, const PushCase& c) {
    if (c.shape == Shape::Box2x2) object.addComponent<engine::BoxCollider2D>().setSize({2.0f, 2.0f});
    if (c.shape == Shape::CircleRadius1) object.addComponent<engine::CircleCollider2D>().setRadius(1.0f);
    auto& body = object.addComponent<Rigidbody2D>();
    body.setGravityScale(0.0f);
    body.setMass(c.mass);
    return body;
}

void expectVelocity(const Rigidbody2D& body, Vec2 expected) {
    EXPECT_NEAR(body.velocity().x, expected.x, 1e-6f);
    EXPECT_NEAR(body.velocity().y, expected.y, 1e-6f);
}

// A force is summed until the next step, changes the velocity by force × step ÷ mass there, and is gone after.
TEST_F(PhysicsRigidbodyTest, AForcePushesForExactlyOneStep) {
    for (const PushCase& c : kPushes) {
        SCOPED_TRACE(c.mass);
        restart();
        Rigidbody2D& body = weightlessBody(GameObject::create("Body"), c);
        physicsSteps(1);
        // A quarter and three quarters add up to the whole push. The first call leaves the mode
        // out, which must mean the same as Force.
        body.addForce(c.push * 0.25f);
        body.addForce(c.push * 0.75f, ForceMode2D::Force);
        expectVelocity(body, {0.0f, 0.0f});
        physicsSteps(1);
        const Vec2 change = c.push * (kStep / c.mass);
        expectVelocity(body, change);
        // A force that was not cleared would make the change four times as large by now.
        physicsSteps(3);
        expectVelocity(body, change);
    }
}

TEST_F(PhysicsRigidbodyTest, AnImpulseChangesTheVelocityAtOnce) {
    for (const PushCase& c : kPushes) {
        SCOPED_TRACE(c.mass);
        restart();
        Rigidbody2D& body = weightlessBody(GameObject::create("Body"), c);
        body.setVelocity({1.0f, 1.0f});
        body.addForce(c.push, ForceMode2D::Impulse);
        // No step has run, and the impulse adds to the velocity already set: the second row gives
        // 1 + 6 ÷ 3 = 3 in x.
        expectVelocity(body, Vec2{1.0f, 1.0f} + c.push / c.mass);
    }
}

TEST_F(PhysicsRigidbodyTest, AKinematicBodyKeepsItsVelocityWhateverPushesIt) {
    GameObject& object = GameObject::create("Body");
    object.addComponent<engine::CircleCollider2D>();
    auto& body = object.addComponent<Rigidbody2D>();
    body.setKinematic(true);
    body.setVelocity({1.0f, 0.0f});
    physicsSteps(1);
    const Vec2 start = object.transform().position();
    body.addForce({100.0f, 100.0f});
    body.addForce({100.0f, 100.0f}, ForceMode2D::Impulse);
    // Ten steps at 1 unit per second cover 10 × 0.02 = 0.2, with no trace of either push.
    physicsSteps(10);
    expectVelocity(body, {1.0f, 0.0f});
    EXPECT_NEAR(object.transform().position().x - start.x, 10 * kStep, 1e-5f);
    EXPECT_FLOAT_EQ(object.transform().position().y, start.y);
}

// The game parks a ball as kinematic and lets it go again with a velocity of its choosing.
TEST_F(PhysicsRigidbodyTest, SwitchingToKinematicAndBackKeepsTheVelocitySet) {
    GameObject& object = GameObject::create("Ball");
    object.addComponent<engine::CircleCollider2D>();
    auto& body = object.addComponent<Rigidbody2D>();
    body.setVelocity({2.0f, 0.0f});
    body.setKinematic(true);
    expectVelocity(body, {2.0f, 0.0f});
    physicsSteps(5);
    expectVelocity(body, {2.0f, 0.0f});  // no gravity on a kinematic body
    EXPECT_NEAR(object.transform().position().x, 5 * 2.0f * kStep, 1e-5f);
    EXPECT_FLOAT_EQ(object.transform().position().y, 0.0f);

    // Set while the body is still kinematic, and must survive the switch back. The first dynamic
    // step then takes off 9.81 × 0.02 = 0.1962, leaving 0.8038.
    body.setVelocity({0.0f, 1.0f});
    body.setKinematic(false);
    expectVelocity(body, {0.0f, 1.0f});
    physicsSteps(1);
    expectVelocity(body, {0.0f, 1.0f - 9.81f * kStep});
}

TEST_F(PhysicsRigidbodyTest, ABodyTakesOverItsObjectsCollidersAndHandsThemBack) {
    GameObject& object = GameObject::create("Crate");
    // Added before the body, so it belongs to none at first and the body must claim a collider
    // that already exists.
    auto& box = object.addComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& body = object.addComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    physicsSteps(5);
    EXPECT_LT(object.transform().position().y, 0.0f);

    engine::destroy(body);
    // Destruction waits for the end of the frame, so the collider is handed back only after this.
    step();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.simulated());
    // Read after that frame, which may still have moved the object. From here on it must stay put,
    // with the collider where the object fell to and not where it began.
    const Vec2 resting = object.transform().position();
    physicsSteps(5);
    EXPECT_EQ(object.transform().position(), resting);
    EXPECT_FLOAT_EQ(box.bounds().center.y, resting.y);
}

// Templates add components before anything wakes; the settings made then hold once it does.
TEST_F(PhysicsRigidbodyTest, ATemplatesBodyComesAliveAfterTheBuildWithItsSettings) {
    const engine::Template& shot = engine::Templates::add("Tests/Physics/Shot", [](GameObject& root) {
        root.transform().setPosition({1.0f, 2.0f});
        root.addComponent<engine::CircleCollider2D>().setTrigger(true);
        auto& body = root.addComponent<Rigidbody2D>();
        body.setKinematic(true);
        body.setVelocity({0.0f, 5.0f});
        GameObject& spare = GameObject::create("Spare", &root.transform());
        // Switched off before its components are added, so neither its rigidbody nor its collider
        // puts a body into the world.
        spare.setActive(false);
        spare.addComponent<Rigidbody2D>();
        spare.addComponent<engine::BoxCollider2D>();
    });
    GameObject& instance = shot.instantiate();
    auto& body = *instance.getComponent<Rigidbody2D>();
    EXPECT_EQ(instance.getComponent<engine::Collider2D>()->attachedRigidbody(), &body);
    EXPECT_EQ(physics().bodyCount(), 1u);  // the inactive child has none yet
    physicsSteps(10);
    // Starts at the height set in the build and rises 10 × 5 × 0.02 = 1, to 3. This needs the
    // kinematic flag, the velocity and the position all to have held.
    EXPECT_NEAR(instance.transform().position().y, 2.0f + 10 * 5.0f * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(instance.transform().position().x, 1.0f);
}

TEST_F(PhysicsRigidbodyTest, BadValuesAreRefusedWithAnErrorAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameObject& object = GameObject::create("Body");
    auto& box = object.addComponent<engine::BoxCollider2D>();
    auto& disc = object.addComponent<engine::CircleCollider2D>();
    auto& body = object.addComponent<Rigidbody2D>();
    // Settings the bad calls must leave alone. With no gravity, the velocity also stays constant
    // through the steps at the end.
    body.setMass(2.0f);
    body.setVelocity({1.0f, 0.0f});
    body.setGravityScale(0.0f);
    const std::function<void()> badCalls[] = {
        [&] { body.setMass(0.0f); },
        [&] { body.setMass(-1.0f); },
        [&] { body.setMass(nan); },
        [&] { body.setVelocity({nan, 0.0f}); },
        [&] { body.setGravityScale(inf); },
        [&] { body.setAngularVelocity(nan); },
        [&] { body.addForce({inf, 0.0f}); },
        [&] { body.addForce({0.0f, nan}, ForceMode2D::Impulse); },
        [&] { box.setSize({-1.0f, 1.0f}); },
        [&] { box.setOffset({0.0f, inf}); },
        [&] { disc.setRadius(nan); },
        [&] { box.setMaterial({-0.5f, 0.0f}); },
        [&] { physics().setGravity({nan, 0.0f}); },
    };
    for (std::size_t i = 0; i < std::size(badCalls); ++i) {
        SCOPED_TRACE(i);
        // A new counter for each call, so one that logs twice cannot make up for one that logs
        // nothing. It lets go of the log sink at the end of the iteration.
        ErrorCount log;
        badCalls[i]();
        EXPECT_EQ(log.errors, 1);
    }
    EXPECT_EQ(body.mass(), 2.0f);
    EXPECT_EQ(body.gravityScale(), 0.0f);
    EXPECT_EQ(box.size(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(box.offset(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(disc.radius(), 0.5f);
    EXPECT_EQ(box.material().friction, engine::PhysicsMaterial2D{}.friction);
    EXPECT_EQ(physics().gravity(), engine::PhysicsWorld::kDefaultGravity);
    expectVelocity(body, {1.0f, 0.0f});
    // A summed force reaches the velocity only in a step, so a refused one that was stored after
    // all would show up here.
    physicsSteps(2);
    expectVelocity(body, {1.0f, 0.0f});
}

}  // namespace
}  // namespace physics_testing
