// The demo-like world (ground, two walls, 40 bouncing balls, 60 kinematic trigger bullets flying
// up and wrapping around) stepped through the engine, against raw Box2D holding the same bodies.
// After the runs it prints how much slower the engine's step is than Box2D's alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"


namespace {

constexpr int kBalls = 40;
constexpr int kBullets = 60;
constexpr float kBallRadius = 0.3f;
constexpr engine::Vec2 kBulletSize{0.2f, 0.4f};
constexpr float kBulletSpeed = 8.0f;
constexpr float kTop = 9.0f;
constexpr float kBottom = -7.0f;
// Serves both as the engine's frame length and as Box2D's step, which is what makes one engine
// frame comparable with one raw step.
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 3000;

struct Box {
    engine::Vec2 centre;
    engine::Vec2 size;
};
constexpr Box kGround{{0.0f, -8.0f}, {12.0f, 1.0f}};
constexpr Box kWalls[] = {{{-6.0f, 0.0f}, {1.0f, 18.0f}}, {{6.0f, 0.0f}, {1.0f, 18.0f}}};

// Ten columns one unit apart and four rows 1.2 apart, so discs 0.6 wide start without touching.
// Ball 23 is in column 3, row 2: (-1.5, 0.4). The integer division picks the row.
engine::Vec2 ballStart(int i) {
    return {-4.5f + static_cast<float>(i % 10), -2.0f + 1.2f * static_cast<float>(i / 10)};
}
// Depends on the index alone, so both worlds start with the same motion: ball 13 gets (3, 6), ball
// 10 starts at rest.
engine::Vec2 ballVelocity(int i) { return {static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) * 2.0f}; }
// Twelve columns of five, spread over the height they wrap around in.
engine::Vec2 bulletStart(int i) {
    // Five rows 3.2 apart fill the 16 units from bottom to top, so the spacing stays even across
    // the wrap. The 0.1 per column keeps a whole row from wrapping in one step. Bullet 59 starts
    // at (4.9, 6.9), clear of the wall face at 5.5.
    return {-5.0f + 0.9f * static_cast<float>(i % 12), kBottom + 3.2f * static_cast<float>(i / 12) + 0.1f * (i % 12)};
}

// ---- through the engine ---------------------------------------------------------------------

struct Bullet : engine::Behaviour {
    void FixedUpdate() override {
        const engine::Vec2 p = transform().position();
        if (p.y > kTop) transform().setPosition({p.x, kBottom});
    }
};

struct Ball : engine::Behaviour {
    int hits = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++hits; }
};

// Adds a collider but no Rigidbody2D; the raw world uses a static body for the same box.
void staticBox(const Box& box) {
    auto& object = engine::GameObject::create("Wall");
    object.transform().setPosition(box.centre);
    object.addComponent<engine::BoxCollider2D>().setSize(box.size);
}

void buildEngineWorld() {
    staticBox(kGround);
    for (const Box& wall : kWalls) staticBox(wall);
    for (int i = 0; i < kBalls; ++i) {
        auto& object = engine::GameObject::create("Ball");
        object.transform().setPosition(ballStart(i));
        auto& disc = object.addComponent<engine::CircleCollider2D>();
        disc.setRadius(kBallRadius);
        // No friction and full bounce, the values rawBody gives a ball.
        disc.setMaterial({0.0f, 1.0f});
        object.addComponent<engine::Rigidbody2D>().setVelocity(ballVelocity(i));
        object.addComponent<Ball>();
    }
    for (int i = 0; i < kBullets; ++i) {
        auto& object = engine::GameObject::create("Bullet");
        object.transform().setPosition(bulletStart(i));
        auto& box = object.addComponent<engine::BoxCollider2D>();
        box.setSize(kBulletSize);
        box.setTrigger(true);
        auto& body = object.addComponent<engine::Rigidbody2D>();
        body.setKinematic(true);
        body.setVelocity({0.0f, kBulletSpeed});
        object.addComponent<Bullet>();
    }
}

void EngineWorld(benchmark::State& state) {
    engine::Engine world;
    long stepAllocations = 0;
    long mark = 0;
    // Keep the order of these three statements: the mark has to be read before the physics step
    // and the Contacts callback after it, so that the difference holds the step's allocations
    // alone.
    world.onPhase(engine::FramePhase::Physics, [&] { mark = bench::allocationsNow(); });
    auto& physics = world.service<engine::PhysicsWorld>();  // steps between the two marks
    world.onPhase(engine::FramePhase::Contacts, [&] { stepAllocations += bench::allocationsNow() - mark; });
    buildEngineWorld();
    // Warm up until the contact buffers have grown to what this world needs.
    for (int i = 0; i < kWarmUpSteps; ++i) world.runFrame(kStep);

    // The callbacks also ran during the warm-up, so the sum starts again here, and the two
    // readings below give the step count and the allocations a baseline.
    stepAllocations = 0;
    const std::int64_t firstStep = physics.stepCount();
    const long firstAllocation = bench::allocationsNow();
    for (auto _ : state) world.runFrame(kStep);
    const double steps = static_cast<double>(physics.stepCount() - firstStep);
    state.counters["steps/frame"] = steps / static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(stepAllocations) / steps;
    // Covers the whole frame, behaviours included, while allocs/step above covers only the stretch
    // between the two phase callbacks.
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationsNow() - firstAllocation) / static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(physics.contactPairCount());
}
BENCHMARK(EngineWorld)->Unit(benchmark::kMicrosecond);

// ---- raw Box2D ------------------------------------------------------------------------------

struct BeginCounter : b2ContactListener {
    long begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

b2Vec2 raw(engine::Vec2 v) { return {v.x, v.y}; }

b2Body* rawBody(b2World& world, b2BodyType type, engine::Vec2 at, const b2Shape& shape, bool sensor, float bounciness) {
    b2BodyDef def;
    def.type = type;
    def.position = raw(at);
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    fixture.density = 1.0f;
    // Box2D mixes friction as the root of the product and restitution as the larger value. A ball
    // (0 and 1) on a wall (0.4 and 0) therefore gets friction 0 and restitution 1, and rebounds
    // without sliding losses.
    fixture.friction = bounciness > 0.0f ? 0.0f : 0.4f;
    fixture.restitution = bounciness;
    // CreateFixture clones the shape, so callers may pass one that lives on their stack or reuse
    // it for many bodies.
    body->CreateFixture(&fixture);
    return body;
}

void RawBox2D(benchmark::State& state) {
    b2World world({0.0f, -9.81f});
    // A sleeping body would drop out of the solver and make later steps cheaper than the ones
    // before.
    world.SetAllowSleeping(false);
    BeginCounter listener;
    world.SetContactListener(&listener);
    auto box = [&](const Box& b) {
        b2PolygonShape shape;
        // SetAsBox takes half extents, while Box holds full sizes: the 12 x 1 ground becomes 6 x
        // 0.5.
        shape.SetAsBox(0.5f * b.size.x, 0.5f * b.size.y);
        rawBody(world, b2_staticBody, b.centre, shape, false, 0.0f);
    };
    box(kGround);
    for (const Box& wall : kWalls) box(wall);
    b2CircleShape disc;
    disc.m_radius = kBallRadius;
    for (int i = 0; i < kBalls; ++i)
        rawBody(world, b2_dynamicBody, ballStart(i), disc, false, 1.0f)->SetLinearVelocity(raw(ballVelocity(i)));
    b2PolygonShape bulletShape;
    bulletShape.SetAsBox(0.5f * kBulletSize.x, 0.5f * kBulletSize.y);
    std::vector<b2Body*> bullets;
    for (int i = 0; i < kBullets; ++i) {
        bullets.push_back(rawBody(world, b2_kinematicBody, bulletStart(i), bulletShape, true, 0.0f));
        bullets.back()->SetLinearVelocity({0.0f, kBulletSpeed});
    }
    // Wraps the bullets before stepping, with the same test and target height as
    // Bullet::FixedUpdate, and borrows the engine's iteration counts so that the solver does equal
    // work on both sides.
    auto step = [&] {
        for (b2Body* bullet : bullets)
            if (bullet->GetPosition().y > kTop) bullet->SetTransform({bullet->GetPosition().x, kBottom}, 0.0f);
        world.Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    // Counted since the world was made, so the 3,000 warm-up steps are included.
    state.counters["begins"] = static_cast<double>(listener.begins);
}
BENCHMARK(RawBox2D)->Unit(benchmark::kMicrosecond);

/// Prints as usual and keeps each benchmark's time per iteration (the median when repeated)
/// for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // May be called several times for one benchmark. A median replaces any single run's time, and
    // once it is stored, later single runs no longer overwrite it. Without repetitions the plain
    // run's time stands.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !medians[name]) {
                // The time is in the benchmark's own unit. Both benchmarks use microseconds, so
                // main can divide the two; giving one another unit would spoil the ratio.
                times[name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;

private:
    std::map<std::string, bool> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto engineTime = reporter.times.find("EngineWorld");
    const auto rawTime = reporter.times.find("RawBox2D");
    // A command-line filter can leave either benchmark out; the ratio is then not printed. The
    // last test avoids dividing by zero.
    if (engineTime != reporter.times.end() && rawTime != reporter.times.end() && rawTime->second > 0.0)
        std::printf("engine frame with one physics step / raw Box2D step: %.2f\n", engineTime->second / rawTime->second);
    return 0;
}
