// A worst-case frame of the real game: the play scene booted headless at level 20, the cannon set
// to fire speed 100 under a shield with the finger held, eight of the largest balls on the field
// and the drops, bursts and dust they cause. Times one frame of update and physics (no
// drawing) against raw Box2D stepping the same bodies (as many bullets in flight as the game
// has on average), and counts the heap allocations of a frame hitting balls, of a frame firing
// into an empty sky and of each kind of effect. Then the frame's growth: against the number of
// balls and against the cannon's fire speed. Last the worst boss frame: a bomb-dropping boss at
// level 25 under the cannon's fire, throwing balls whenever six or fewer are left and dropping
// bombs, the pieces of the split balls bouncing about, timed and counted the same way. Then the
// worst laser frame and the worst rocket frame: the same eight large balls under a laser cannon
// sweeping its beams and under a rocket cannon whose pairs keep exploding on them.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "content/Content.h"
#include "content/scenes/StageScenes.h"
#include "bench/AllocationCount.h"
#include "bench/PlayStage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/app/GameStartup.h"
#include "game/app/ScreenManager.h"
#include "game/boss/BombBoss.h"
#include "game/boss/Boss.h"
#include "game/boss/Boss1.h"
#include "game/common/ObjectTags.h"
#include "game/common/PhysicsLayers.h"
#include "game/save/Preference.h"
#include "game/effects/EffectController.h"
#include "game/field/Ball.h"
#include "game/field/BallsManager.h"
#include "game/field/FrameGame.h"
#include "game/play/PlayController.h"
#include "game/weapons/Canon.h"
#include "game/weapons/LazeLine.h"
#include "game/weapons/RocketBullet.h"


namespace {

using bench::kFireSpeed;
using bench::kFrame;
using bench::kLevelIndex;

constexpr float kPhysicsStep = 0.02f;
constexpr double kStepsPerFrame = kFrame / kPhysicsStep;  // 0.833 on average

constexpr int kBalls = 8;
constexpr std::int32_t kBigSize = 3;
// A few seconds under the cannon's fire: the field keeps splitting now and then.
constexpr std::int32_t kBallHitPoints = 200;
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 3000;
constexpr int kRawSteps = 10000;
constexpr int kCensusFrames = 600;
// Other work on the machine shifts single runs; the table takes the median of these.
constexpr int kRepetitions = 3;

using bench::allocationsNow;

// ---- the game, booted headless to the play stage ---------------------------------------------
/// The play stage with its playfield, cannon and effects at hand.
class PlayGame : public bench::PlayStage {
public:
    PlayGame() {
        if (error().empty() && (!play().FrameGame || !play().Canon || !play().EffectController))
            fail("the play stage lacks its playfield, cannon or effects");
    }

    quenvale::FrameGame& field() { return *play().FrameGame.get(); }
    quenvale::Canon& canon() { return *play().Canon.get(); }
    quenvale::EffectController& effects() { return *play().EffectController.get(); }

    /// Steps until `done` holds, at most `frames` frames; the frames taken.
    int stepUntil(const std::function<bool()>& done, int frames) {
        int taken = 0;
        while (taken < frames && !done()) {
            step();
            ++taken;
        }
        return taken;
    }
};

/// One game for the whole run, booted and started on first use; null (the reason printed)
/// when it cannot be. Torn down by main, before the statics it relies on go.
std::unique_ptr<PlayGame> booted;
bool bootTried = false;

PlayGame* game() {
    if (!bootTried) {
        bootTried = true;
        booted = std::make_unique<PlayGame>();
        if (booted->error().empty()) {
            booted->startShieldedRun({0.0f, 0.0f});
        } else {
            std::fprintf(stderr, "play_frame: %s\n", booted->error().c_str());
            booted.reset();
        }
    }
    return booted.get();
}

// ---- keeping the field full --------------------------------------------------------------------

int bigBallCount(const quenvale::FrameGame& field) {
    return static_cast<int>(std::count_if(field.Balls.begin(), field.Balls.end(), [](const auto& ball) {
        return ball && ball->Size == kBigSize && !ball->gameObject().destroyPending();
    }));
}

bool fieldFull(const quenvale::FrameGame& field) {
    return bigBallCount(field) == kBalls && field.Balls.size() == static_cast<std::size_t>(kBalls);
}

/// A free ball of `size` at `at`, falling at once.
quenvale::Ball* addBall(quenvale::FrameGame& field, std::int32_t size, float hitPoints, engine::Vec2 at) {
    auto* ball = quenvale::BaseController::InstantiatePrefab<quenvale::Ball>(quenvale::DATA_RESOURCES::PREFAB::BALL);
    if (!ball) return nullptr;
    ball->transform().setParent(&field.transform(), true);
    ball->InitBall(field, size, hitPoints);
    ball->StartRig();
    ball->transform().setPosition(at);
    if (auto* body = ball->Body.get()) body->setVelocity({engine::Random::range(-2.0f, 2.0f), 0.0f});
    field.Balls.emplace_back(ball);
    return ball;
}

quenvale::Ball* addBigBall(quenvale::FrameGame& field, engine::Vec2 at) {
    return addBall(field, kBigSize, static_cast<float>(kBallHitPoints), at);
}

void removeBall(quenvale::FrameGame& field, quenvale::Ball& ball) {
    field.RemoveBall(ball);
    engine::destroy(ball.gameObject());
}

/// Pieces of split balls leave and new large balls drop in from above the view until eight of
/// them are on the field.
void topUp(quenvale::FrameGame& field) {
    std::erase_if(field.Balls, [](const auto& ball) { return !ball || ball->gameObject().destroyPending(); });
    std::vector<quenvale::Ball*> pieces;
    for (const auto& ball : field.Balls)
        if (ball->Size != kBigSize) pieces.push_back(ball.get());
    for (quenvale::Ball* piece : pieces) removeBall(field, *piece);
    const float radius = 0.44f * field.HorzExtent;  // the largest ball's radius
    for (int n = bigBallCount(field); n < kBalls; ++n) {
        const float x = engine::Random::range(-field.HorzExtent + radius, field.HorzExtent - radius);
        addBigBall(field, {x, field.VertExtent + radius + engine::Random::range(0.0f, 2.0f)});
    }
}

void clearBalls(quenvale::FrameGame& field) {
    const auto balls = field.Balls;
    for (const auto& ball : balls)
        if (auto* live = ball.get()) removeBall(field, *live);
    field.Balls.clear();
}

/// The hitting world: eight large balls (placed on a grid when the field is empty), warmed up
/// until the effects have filled in.
void fillField(PlayGame& g) {
    auto& field = g.field();
    if (field.Balls.empty()) {
        const float radius = 0.44f * field.HorzExtent;
        for (int i = 0; i < kBalls; ++i)
            addBigBall(field, {(i % 2 == 0 ? -1.0f : 1.0f) * (field.HorzExtent - radius - 0.1f),
                               -1.5f + 2.6f * static_cast<float>(i / 2)});
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        g.step();
        if (!fieldFull(field)) topUp(field);
    }
}

int activeChildrenTagged(const engine::Transform& parent, std::string_view tag) {
    int n = 0;
    for (const engine::Transform* child : parent.children())
        if (child->gameObject().activeSelf() && child->gameObject().compareTag(tag)) ++n;
    return n;
}

/// Effects on show (finished ones may wait, inactive, for reuse).
int effectsOnShow(PlayGame& g) {
    int n = 0;
    for (const engine::Transform* child : g.effects().transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().destroyPending()) ++n;
    return n;
}

/// A clone's kind: its name without the copy number.
std::string cloneKind(const std::string& name) {
    const auto cut = name.find_first_of(" (");
    return cut == std::string::npos ? name : name.substr(0, cut);
}

struct Census {
    std::map<std::string, long> started;  // effects that started, by kind
    double bulletsInFlight = 0.0;         // on average over the frames
    double balls = 0.0;                   // alive, on average over the frames
    double bombs = 0.0;
};

/// Between frames: nothing, the field of large balls topped up, or the boss fight kept going.
enum class Keep { Nothing, FullField, BossFight };
void keepBossFight(PlayGame& g);

/// Keeps the world going for `frames` more frames, untimed, counting the bullets in flight and
/// the effects that start by kind: an effect object active now that was not after the frame
/// before (each effect lives for many frames, so none is missed; recycled ones count again).
Census census(PlayGame& g, int frames, Keep keep) {
    Census found;
    std::set<const engine::GameObject*> activeBefore;
    const auto look = [&](bool count) {
        std::set<const engine::GameObject*> activeNow;
        for (const engine::Transform* effect : g.effects().transform().children()) {
            const engine::GameObject& object = effect->gameObject();
            if (!object.activeSelf() || object.destroyPending()) continue;
            activeNow.insert(&object);
            if (count && !activeBefore.contains(&object)) ++found.started[cloneKind(object.name())];
        }
        activeBefore = std::move(activeNow);
    };
    look(false);
    long bullets = 0;
    long balls = 0;
    long bombs = 0;
    for (int i = 0; i < frames; ++i) {
        g.step();
        look(true);
        bullets += activeChildrenTagged(g.field().transform(), quenvale::ObjectTags::BULLET);
        balls += static_cast<long>(g.field().Balls.size());
        bombs += static_cast<long>(g.field().BombBosss.size());
        if (keep == Keep::FullField && !fieldFull(g.field())) topUp(g.field());
        if (keep == Keep::BossFight) keepBossFight(g);
    }
    found.bulletsInFlight = static_cast<double>(bullets) / frames;
    found.balls = static_cast<double>(balls) / frames;
    found.bombs = static_cast<double>(bombs) / frames;
    return found;
}

// ---- what the runs found, for the closing table ------------------------------------------------

struct Figures {
    double stepsPerFrame = 0.0;
    double allocsPerHittingFrame = 0.0;
    double allocsPerEmptyFrame = 0.0;
    double hitsPerFrame = 0.0;
    double splitsPerFrame = 0.0;
    double landingsPerFrame = 0.0;
    double gameBullets = -1.0;  // in flight, on average over the frames; negative until measured
    double gameEmptyBullets = -1.0;
    double rawBalls = 0.0;  // on average over the copies
    double rawBullets = 0.0;
    double rawEmptyBullets = 0.0;
    // The boss fight.
    double bossAllocsPerFrame = 0.0;
    double bossBalls = 0.0;  // alive, on average over the frames
    double bossBombs = 0.0;
    double bossBullets = -1.0;
    double bossNumbers = 0.0;  // damage numbers a second
    double bossHits = 0.0;     // on balls and boss, a frame
    double bossSplits = 0.0;
    double rawBossBalls = 0.0;
    double rawBossBullets = 0.0;
    std::string bossKind;
};
Figures figures;

// ---- through the game --------------------------------------------------------------------------

/// What timed frames cost beyond keeping their scene: allocations a frame, refills made.
struct TimedFrames {
    double allocsPerFrame = 0.0;
    long refills = 0;
};

/// Runs the benchmark's frames. Whenever `needsRefill()` holds after a frame, `refill()` puts the
/// scene back off the clock, and its allocations are not counted.
template <class Frame, class NeedsRefill, class Refill>
TimedFrames timeFrames(benchmark::State& state, Frame frame, NeedsRefill needsRefill, Refill refill) {
    TimedFrames timed;
    long refillAllocations = 0;
    const long firstAllocation = allocationsNow();
    for (auto _ : state) {
        frame();
        if (!needsRefill()) continue;
        state.PauseTiming();
        const long before = allocationsNow();
        refill();
        refillAllocations += allocationsNow() - before;
        ++timed.refills;
        state.ResumeTiming();
    }
    timed.allocsPerFrame = static_cast<double>(allocationsNow() - firstAllocation - refillAllocations) /
                           static_cast<double>(state.iterations());
    return timed;
}

void PlayFrame(benchmark::State& state) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    fillField(*g);
    auto& physics = g->world().service<engine::PhysicsWorld>();
    const std::int64_t firstStep = physics.stepCount();
    const TimedFrames timed = timeFrames(
        state, [&] { g->world().runFrame(kFrame); }, [&] { return !fieldFull(g->field()); },
        [&] { topUp(g->field()); });
    const long topUps = timed.refills;
    const double frames = static_cast<double>(state.iterations());
    figures.stepsPerFrame = static_cast<double>(physics.stepCount() - firstStep) / frames;
    figures.allocsPerHittingFrame = timed.allocsPerFrame;

    state.counters["steps/frame"] = figures.stepsPerFrame;
    state.counters["allocs/frame"] = figures.allocsPerHittingFrame;
    const Census seen = census(*g, kCensusFrames, Keep::FullField);
    figures.gameBullets = seen.bulletsInFlight;
    const auto perFrame = [&](const char* kind) {
        const auto found = seen.started.find(kind);
        return found == seen.started.end() ? 0.0 : static_cast<double>(found->second) / kCensusFrames;
    };
    figures.hitsPerFrame = perFrame("Blood");
    figures.splitsPerFrame = perFrame("Explo");
    figures.landingsPerFrame = perFrame("Dust");
    state.counters["hits/frame"] = figures.hitsPerFrame;
    state.counters["splits/frame"] = figures.splitsPerFrame;
    state.counters["landings/frame"] = figures.landingsPerFrame;
    state.counters["top-ups"] = static_cast<double>(topUps);
    state.counters["balls"] = static_cast<double>(g->field().Balls.size());
    state.counters["bullets"] = figures.gameBullets;
}
BENCHMARK(PlayFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

/// The cannon firing with nothing to hit: bullets only, every one back to the pool at the top.
void EmptySkyFrame(benchmark::State& state) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    clearBalls(g->field());
    g->stepUntil([g] { return effectsOnShow(*g) == 0; }, 600);
    g->step(kWarmUpFrames);
    const long firstAllocation = allocationsNow();
    for (auto _ : state) g->world().runFrame(kFrame);
    figures.allocsPerEmptyFrame =
        static_cast<double>(allocationsNow() - firstAllocation) / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = figures.allocsPerEmptyFrame;
    figures.gameEmptyBullets = census(*g, kCensusFrames, Keep::Nothing).bulletsInFlight;
    state.counters["bullets"] = figures.gameEmptyBullets;
}
BENCHMARK(EmptySkyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

// ---- raw Box2D holding the same bodies ---------------------------------------------------------

enum class BodyKind { Frame, Ball, Bullet, Boss, Other };

BodyKind kindOf(b2Body& body) {
    b2Fixture* fixture = body.GetFixtureList();
    if (!fixture || !body.IsEnabled()) return BodyKind::Other;
    const engine::GameObject& object = engine::Collider2D::of(*fixture).gameObject();
    if (!object.activeInHierarchy() || object.destroyPending()) return BodyKind::Other;
    if (object.compareTag(quenvale::ObjectTags::BALL)) return BodyKind::Ball;
    if (object.compareTag(quenvale::ObjectTags::BULLET)) return BodyKind::Bullet;
    if (object.compareTag(quenvale::ObjectTags::BOMB) || object.getComponentInParent<quenvale::Boss>())
        return BodyKind::Boss;
    if (object.layer() == engine::Layers::nameToLayer(quenvale::PhysicsLayers::FRAME)) return BodyKind::Frame;
    return BodyKind::Other;
}

/// A copy of `source` (pose, motion, fixtures with their shapes, materials and filters).
b2Body* copyBody(b2World& into, b2Body& source) {
    b2BodyDef def;
    def.type = source.GetType();
    def.position = source.GetPosition();
    def.angle = source.GetAngle();
    def.linearVelocity = source.GetLinearVelocity();
    def.angularVelocity = source.GetAngularVelocity();
    def.gravityScale = source.GetGravityScale();
    def.fixedRotation = source.IsFixedRotation();
    def.bullet = source.IsBullet();
    b2Body* copy = into.CreateBody(&def);
    for (b2Fixture* f = source.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fixture;
        fixture.shape = f->GetShape();
        fixture.density = f->GetDensity();
        fixture.friction = f->GetFriction();
        fixture.restitution = f->GetRestitution();
        fixture.isSensor = f->IsSensor();
        fixture.filter = f->GetFilterData();
        copy->CreateFixture(&fixture);
    }
    return copy;
}

/// One flying bullet's fixture, kept from the first copy that had one: at some moments every
/// bullet is back in the pool, where bullets have no fixtures.
struct BulletShape {
    b2PolygonShape shape;
    b2Filter filter;
    bool sensor = true;
};
std::optional<BulletShape> bulletShape;

/// Raw Box2D holding copies of the game world's ground, walls, balls and flying bullets. With a
/// `bulletsInFlight` of 0 or more it holds that many bullets: the game's, less the last ones or
/// plus copies of one spread over the flight path.
class RawWorld {
public:
    RawWorld(PlayGame& g, int bulletsInFlight)
        : world_(b2Vec2(engine::PhysicsWorld::kDefaultGravity.x, engine::PhysicsWorld::kDefaultGravity.y)) {
        world_.SetAllowSleeping(false);
        const auto& canon = g.canon();
        velocity_ = {canon.BulletVelocity.x, canon.BulletVelocity.y};
        for (b2Body* body = g.world().service<engine::PhysicsWorld>().box2d().GetBodyList(); body;
             body = body->GetNext()) {
            switch (kindOf(*body)) {
                case BodyKind::Frame:
                case BodyKind::Boss: copyBody(world_, *body); break;
                case BodyKind::Ball:
                    copyBody(world_, *body);
                    ++balls;
                    break;
                // The game moves its bullets by code each step; here they fly at the same speed.
                case BodyKind::Bullet:
                    keepShape(*body);
                    addBullet(*body);
                    break;
                case BodyKind::Other: break;
            }
        }
        top_ = g.field().VertExtent;
        const engine::Transform* muzzle = canon.BulletEmiter.get();
        bottom_ = muzzle ? muzzle->position().y : canon.transform().position().y;
        if (bulletsInFlight >= 0 && bulletShape) matchBullets(bulletsInFlight, g.field().HorzExtent);
    }

    /// One step; bullets leaving at the top of the view come back at the muzzle, like the pool's.
    void step() {
        for (b2Body* bullet : bullets_)
            if (bullet->GetPosition().y > top_) bullet->SetTransform({bullet->GetPosition().x, bottom_}, 0.0f);
        world_.Step(kPhysicsStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    }

    int balls = 0;
    int bulletCount() const { return static_cast<int>(bullets_.size()); }

private:
    static void keepShape(b2Body& bullet) {
        const b2Fixture* fixture = bullet.GetFixtureList();
        if (bulletShape || fixture->GetShape()->GetType() != b2Shape::e_polygon) return;
        bulletShape = BulletShape{*static_cast<const b2PolygonShape*>(fixture->GetShape()), fixture->GetFilterData(),
                                  fixture->IsSensor()};
    }

    void addBullet(b2Body& source) {
        bullets_.push_back(copyBody(world_, source));
        bullets_.back()->SetLinearVelocity(velocity_);
    }

    void addBullet(b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = at;
        def.linearVelocity = velocity_;
        b2Body* bullet = world_.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &bulletShape->shape;
        fixture.isSensor = bulletShape->sensor;
        fixture.filter = bulletShape->filter;
        bullet->CreateFixture(&fixture);
        bullets_.push_back(bullet);
    }

    void matchBullets(int wanted, float halfWidth) {
        while (bulletCount() > wanted) {
            world_.DestroyBody(bullets_.back());
            bullets_.pop_back();
        }
        std::uniform_real_distribution<float> x(-0.9f * halfWidth, 0.9f * halfWidth);
        std::uniform_real_distribution<float> y(bottom_, top_);
        while (bulletCount() < wanted) addBullet({x(placement_), y(placement_)});
    }

    b2World world_;
    std::vector<b2Body*> bullets_;
    b2Vec2 velocity_{0.0f, 0.0f};
    float top_ = 0.0f;
    float bottom_ = 0.0f;
    std::minstd_rand placement_{7};  // not the game's generator: the copies must not shift its draws
};

/// The game moves on a second between copies, so the raw steps see the bodies the game frames
/// saw rather than one moment drifting on its own.
constexpr int kRawStepsPerCopy = 50;

/// What the game frames between copies keep going: the field of large balls, an empty sky, or
/// the boss fight.
enum class RawScene { Balls, EmptySky, Boss };

void prepareBossFight(PlayGame& g);

/// Raw steps of copies of the game's world, holding `bulletsInFlight` bullets (the game's own
/// count of the moment when it is negative).
void rawSteps(benchmark::State& state, RawScene scene, double bulletsInFlight, double& ballsSeen,
              double& bulletsSeen) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    const auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            g->step();
            if (scene == RawScene::Balls && !fieldFull(g->field())) topUp(g->field());
            if (scene == RawScene::Boss) keepBossFight(*g);
        }
    };
    switch (scene) {
        case RawScene::Balls: fillField(*g); break;
        case RawScene::EmptySky:
            clearBalls(g->field());
            advance(kWarmUpFrames);
            break;
        case RawScene::Boss:
            prepareBossFight(*g);
            if (!g->field().Boss) return state.SkipWithError("no bomb-dropping boss on the field");
            break;
    }
    const int bullets = bulletsInFlight < 0.0 ? -1 : static_cast<int>(std::lround(bulletsInFlight));
    auto raw = std::make_unique<RawWorld>(*g, bullets);
    long copies = 1;
    long balls = raw->balls;
    long bulletsHeld = raw->bulletCount();
    int steps = 0;
    for (auto _ : state) {
        if (steps == kRawStepsPerCopy) {
            state.PauseTiming();
            advance(60);
            raw.reset();
            raw = std::make_unique<RawWorld>(*g, bullets);
            ++copies;
            balls += raw->balls;
            bulletsHeld += raw->bulletCount();
            steps = 0;
            state.ResumeTiming();
        }
        raw->step();
        ++steps;
    }
    ballsSeen = static_cast<double>(balls) / static_cast<double>(copies);
    bulletsSeen = static_cast<double>(bulletsHeld) / static_cast<double>(copies);
    state.counters["balls"] = ballsSeen;
    state.counters["bullets"] = bulletsSeen;
    state.counters["copies"] = static_cast<double>(copies);
}

void RawBox2DStep(benchmark::State& state) {
    rawSteps(state, RawScene::Balls, figures.gameBullets, figures.rawBalls, figures.rawBullets);
}
BENCHMARK(RawBox2DStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRawSteps)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

void RawBox2DStepEmptySky(benchmark::State& state) {
    double noBalls = 0.0;
    rawSteps(state, RawScene::EmptySky, figures.gameEmptyBullets, noBalls, figures.rawEmptyBullets);
}
BENCHMARK(RawBox2DStepEmptySky)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRawSteps)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

// ---- growth: against the number of balls and against the fire speed -----------------------------

constexpr float kEndlessHitPoints = 1.0e7f;  // never split: the field keeps its count
constexpr std::int32_t kSmallSize = 0;       // 64 of them still fit on the field
constexpr std::int32_t kSweepSize = 1;       // eight large ones that never split pile up through the ground
constexpr int kSweepWarmUpFrames = 120;
constexpr int kSweepFrames = 1000;
constexpr std::array<float, 4> kBallRadii = {0.14f, 0.2f, 0.3f, 0.44f};  // of the half width, by size

struct SweepPoint {
    double allocsPerFrame = 0.0;
    double balls = 0.0;
    double bullets = 0.0;
    long topUps = 0;
};
std::map<std::string, std::map<std::int64_t, SweepPoint>> sweepPoints;

/// Balls pressed through the ground by the ones above, or thrown over a wall, fall out of the
/// field and are replaced from above the view.
void refill(quenvale::FrameGame& field, int count, std::int32_t size) {
    std::erase_if(field.Balls, [](const auto& ball) { return !ball || ball->gameObject().destroyPending(); });
    const float radius = kBallRadii[static_cast<std::size_t>(size)] * field.HorzExtent;
    for (auto n = static_cast<int>(field.Balls.size()); n < count; ++n) {
        const float x = engine::Random::range(-field.HorzExtent + radius, field.HorzExtent - radius);
        addBall(field, size, kEndlessHitPoints, {x, field.VertExtent - radius});
    }
}

/// The field holding just `count` balls of `size` (the level releases no more), none of which
/// ever splits, and the cannon firing `fireSpeed` shots a second; warmed up. The balls start
/// apart on a grid from the ground up.
void holdField(PlayGame& g, int count, std::int32_t size, float fireSpeed) {
    auto& field = g.field();
    if (auto* spawner = g.play().BallsManager.get()) spawner->stopAllRoutines();
    clearBalls(field);
    g.canon().FireSpeed = fireSpeed;
    const float radius = kBallRadii[static_cast<std::size_t>(size)] * field.HorzExtent;
    const float spacing = 2.05f * radius;
    const float span = 2.0f * (field.HorzExtent - radius);
    const int columns = std::max(1, static_cast<int>(span / spacing) + 1);
    const float step = columns > 1 ? span / static_cast<float>(columns - 1) : 0.0f;
    const engine::GameObject* ground = g.world().findWithTag("ground");
    const auto* groundBox = ground ? ground->getComponent<engine::Collider2D>() : nullptr;
    const float floor = groundBox ? groundBox->bounds().max().y : -field.VertExtent;
    for (int i = 0; i < count; ++i) {
        const float x = columns > 1 ? -field.HorzExtent + radius + static_cast<float>(i % columns) * step : 0.0f;
        const float y = floor + 1.1f * radius + static_cast<float>(i / columns) * spacing;
        addBall(field, size, kEndlessHitPoints, {x, y});
    }
    g.step(kSweepWarmUpFrames);
}

void sweepFrames(benchmark::State& state, PlayGame& g, const char* sweep, int count, std::int32_t size) {
    auto& field = g.field();
    SweepPoint& point = sweepPoints[sweep][state.range(0)];
    long bullets = 0;
    const TimedFrames timed = timeFrames(
        state, [&] { g.world().runFrame(kFrame); },
        [&] { return static_cast<int>(field.Balls.size()) != count; }, [&] { refill(field, count, size); });
    point.topUps += timed.refills;
    point.allocsPerFrame = timed.allocsPerFrame;
    constexpr int kCountedFrames = 120;
    for (int i = 0; i < kCountedFrames; ++i) {
        g.step();
        bullets += activeChildrenTagged(field.transform(), quenvale::ObjectTags::BULLET);
        refill(field, count, size);
    }
    point.balls = static_cast<double>(g.field().Balls.size());
    point.bullets = static_cast<double>(bullets) / kCountedFrames;
    state.counters["top-ups"] = static_cast<double>(point.topUps);
    state.counters["allocs/frame"] = point.allocsPerFrame;
    state.counters["balls"] = point.balls;
    state.counters["bullets"] = point.bullets;
}

void FrameByBalls(benchmark::State& state) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    const auto count = static_cast<int>(state.range(0));
    holdField(*g, count, kSmallSize, kFireSpeed);
    sweepFrames(state, *g, "balls", count, kSmallSize);
}
BENCHMARK(FrameByBalls)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->Iterations(kSweepFrames);

void FrameByFireSpeed(benchmark::State& state) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    holdField(*g, kBalls, kSweepSize, static_cast<float>(state.range(0)));
    sweepFrames(state, *g, "fire speed", kBalls, kSweepSize);
    g->canon().FireSpeed = kFireSpeed;
}
BENCHMARK(FrameByFireSpeed)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSweepFrames);

// ---- the worst boss frame ----------------------------------------------------------------------

// Level 25: the bomb-dropping kind's template (levels 5, 15, 25, ...) with the shortest timers; if
// the other template carries that kind, level 30.
constexpr std::int32_t kBossLevelIndex = 24;
constexpr int kBossWarmUpFrames = 600;
// Its points are put back when they fall below this share, so it fights on for good.
constexpr float kBossRefillShare = 0.6f;

quenvale::Boss1* bomber(PlayGame& g) {
    auto* boss = dynamic_cast<quenvale::Boss1*>(g.field().Boss.get());
    return boss && !boss->IsDying() ? boss : nullptr;
}

/// The finger under the boss: every row goes into it.
void followBoss(PlayGame& g) {
    if (auto* boss = g.field().Boss.get())
        engine::Input::current().move(engine::Camera::main()->worldToScreen({boss->transform().position().x, 0.0f}));
}

bool bossNeedsRefill(PlayGame& g) {
    const auto* boss = g.field().Boss.get();
    return boss && boss->Hearth < kBossRefillShare * static_cast<float>(boss->OrigilHearth);
}

void keepBossFight(PlayGame& g) {
    followBoss(g);
    if (bossNeedsRefill(g)) g.field().Boss->SetHearth(static_cast<float>(g.field().Boss->OrigilHearth));
}

/// The boss on the field, dropped in and fighting for a while (made once, kept between runs).
void prepareBossFight(PlayGame& g) {
    if (bomber(g)) return;
    auto& field = g.field();
    auto& data = quenvale::Preference::Instance().DataGame;
    clearBalls(field);
    field.ReSet();
    g.play().BossFighting = true;
    for (std::int32_t index : {kBossLevelIndex, kBossLevelIndex + 5}) {
        data.CurrentLevel = index;
        field.CreateBoss();
        if (bomber(g)) break;
        if (auto* other = field.Boss.get()) engine::destroy(other->gameObject());
        field.Boss = nullptr;
    }
    if (!bomber(g)) return;
    figures.bossKind = field.Boss->gameObject().name();
    for (int i = 0; i < kBossWarmUpFrames; ++i) {
        g.step();
        keepBossFight(g);
    }
}

/// Back to the plain level for what follows.
void endBossFight(PlayGame& g) {
    clearBalls(g.field());
    g.field().ReSet();
    g.play().BossFighting = false;
    quenvale::Preference::Instance().DataGame.CurrentLevel = kLevelIndex;
    g.step();
}

void BossFrame(benchmark::State& state) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    prepareBossFight(*g);
    if (!bomber(*g)) return state.SkipWithError("no boss template carries the bomb-dropping kind");
    const TimedFrames timed = timeFrames(
        state,
        [&] {
            g->world().runFrame(kFrame);
            followBoss(*g);
        },
        [&] { return bossNeedsRefill(*g); }, [&] { keepBossFight(*g); });
    const long refills = timed.refills;
    figures.bossAllocsPerFrame = timed.allocsPerFrame;
    const Census seen = census(*g, kCensusFrames, Keep::BossFight);
    figures.bossBullets = seen.bulletsInFlight;
    figures.bossBalls = seen.balls;
    figures.bossBombs = seen.bombs;
    const auto perSecond = [&](const char* kind) {
        const auto found = seen.started.find(kind);
        return found == seen.started.end() ? 0.0 : static_cast<double>(found->second) / (kCensusFrames * kFrame);
    };
    figures.bossNumbers = perSecond("TextBlood");
    figures.bossHits = perSecond("Blood") * kFrame;
    figures.bossSplits = perSecond("Explo") * kFrame;
    state.counters["allocs/frame"] = figures.bossAllocsPerFrame;
    state.counters["balls"] = figures.bossBalls;
    state.counters["bombs"] = figures.bossBombs;
    state.counters["bullets"] = figures.bossBullets;
    state.counters["numbers/s"] = figures.bossNumbers;
    state.counters["refills"] = static_cast<double>(refills);
}
BENCHMARK(BossFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

void RawBox2DStepBoss(benchmark::State& state) {
    rawSteps(state, RawScene::Boss, figures.bossBullets, figures.rawBossBalls, figures.rawBossBullets);
}
BENCHMARK(RawBox2DStepBoss)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRawSteps)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

// ---- the worst laser and rocket frames ----------------------------------------------------------

// The first cannons that carry each attachment; the plain cannon comes back afterwards.
constexpr std::int32_t kLaserCannon = 5;
constexpr std::int32_t kRocketCannon = 3;
constexpr std::int32_t kPlainCannon = 0;
// Long enough for the rockets to launch several pairs before the timing starts.
constexpr int kWeaponWarmUpFrames = 300;

struct WeaponFigures {
    double allocsPerFrame = 0.0;
    double rayCastsPerFrame = 0.0;  // one per beam shown, each frame
    double rocketsInFlight = 0.0;
    double explosionsPerSecond = 0.0;
    double bulletsInFlight = 0.0;
    double balls = 0.0;
    bool ran = false;
};
std::map<std::int32_t, WeaponFigures> weaponFigures;

template <class T>
int activeOfType(PlayGame& g) {
    return static_cast<int>(g.world().findObjectsOfType<T>().size());
}

/// Cannon `id` on the full field, shielded for good, the finger held in the middle.
void armCannon(PlayGame& g, std::int32_t id) {
    endBossFight(g);
    g.play().SetCanon(id);
    g.step();
    if (auto* canon = g.play().Canon.get()) canon->TimeImmortal = bench::kShieldSeconds;
    engine::Input::current().press(engine::Camera::main()->worldToScreen({0.0f, 0.0f}));
    fillField(g);
    for (int i = 0; i < kWeaponWarmUpFrames; ++i) {
        g.step();
        if (!fieldFull(g.field())) topUp(g.field());
    }
}

void weaponFrames(benchmark::State& state, std::int32_t id) {
    PlayGame* g = game();
    if (!g) return state.SkipWithError("the game did not boot");
    armCannon(*g, id);
    if (!g->play().Canon || g->play().Canon->CanonId != id) return state.SkipWithError("the cannon was not made");
    const TimedFrames timed = timeFrames(
        state, [&] { g->world().runFrame(kFrame); }, [&] { return !fieldFull(g->field()); },
        [&] { topUp(g->field()); });
    WeaponFigures& found = weaponFigures[id];
    found.ran = true;
    found.allocsPerFrame = timed.allocsPerFrame;
    long beams = 0;
    long rockets = 0;
    long bullets = 0;
    long balls = 0;
    long explosions = 0;
    std::set<const engine::GameObject*> flashesBefore;
    for (int i = 0; i < kCensusFrames; ++i) {
        g->step();
        beams += activeOfType<quenvale::LazeLine>(*g);
        rockets += activeOfType<quenvale::RocketBullet>(*g);
        bullets += activeChildrenTagged(g->field().transform(), quenvale::ObjectTags::BULLET);
        balls += static_cast<long>(g->field().Balls.size());
        std::set<const engine::GameObject*> flashesNow;
        for (const engine::Transform* effect : g->effects().transform().children()) {
            const engine::GameObject& object = effect->gameObject();
            if (!object.activeSelf() || object.destroyPending() || cloneKind(object.name()) != "RocketEffect") continue;
            flashesNow.insert(&object);
            if (!flashesBefore.contains(&object)) ++explosions;
        }
        flashesBefore = std::move(flashesNow);
        if (!fieldFull(g->field())) topUp(g->field());
    }
    found.rayCastsPerFrame = static_cast<double>(beams) / kCensusFrames;
    found.rocketsInFlight = static_cast<double>(rockets) / kCensusFrames;
    // Rockets fly as bullets do (same tag); count the plain bullets apart.
    found.bulletsInFlight = static_cast<double>(bullets - rockets) / kCensusFrames;
    found.balls = static_cast<double>(balls) / kCensusFrames;
    found.explosionsPerSecond = static_cast<double>(explosions) / (kCensusFrames * kFrame);
    state.counters["allocs/frame"] = found.allocsPerFrame;
    state.counters["rays/frame"] = found.rayCastsPerFrame;
    state.counters["rockets"] = found.rocketsInFlight;
    state.counters["explosions/s"] = found.explosionsPerSecond;
}

void LaserFrame(benchmark::State& state) { weaponFrames(state, kLaserCannon); }
BENCHMARK(LaserFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

void RocketFrame(benchmark::State& state) { weaponFrames(state, kRocketCannon); }
BENCHMARK(RocketFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

/// The plain cannon again for what follows.
void restorePlainCannon(PlayGame& g) {
    if (g.play().Canon && g.play().Canon->CanonId == kPlainCannon) return;
    g.play().SetCanon(kPlainCannon);
    g.step();
    if (auto* canon = g.play().Canon.get()) canon->TimeImmortal = bench::kShieldSeconds;
}

/// Prints as usual and keeps each benchmark's real time per iteration in nanoseconds (the median
/// of the repetitions), by name and argument ("FrameByBalls/8").
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.args.empty() ? run.run_name.function_name
                                                               : run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                nanoseconds[name] = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
                medians[name] = true;
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians[name]) {
                nanoseconds[name] = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            }
        }
    }
    std::map<std::string, double> nanoseconds;

private:
    std::map<std::string, bool> medians;
};

// ---- each kind of effect, alone -----------------------------------------------------------------

struct EffectCost {
    const char* kind;
    long clone = 0;  // allocations of the call that starts it (a recycled clone costs none)
    long life = 0;   // allocations of the frames it lives, above a quiet frame's
    int frames = 0;  // frames until it removed itself
};

/// A quiet field (finger up, no balls, no bullets, no effects) holding one ball frozen in the
/// middle; each effect is started on it alone and followed until it is gone.
std::vector<EffectCost> measureEffects(PlayGame& g) {
    engine::Input::current().release(engine::Camera::main()->worldToScreen({0.0f, 0.0f}));
    clearBalls(g.field());
    auto& effects = g.effects();
    const auto quiet = [&] {
        return effectsOnShow(g) == 0 && activeChildrenTagged(g.field().transform(), quenvale::ObjectTags::BULLET) == 0;
    };
    g.stepUntil(quiet, 600);
    quenvale::Ball* ball = addBigBall(g.field(), {0.0f, 1.0f});
    if (!ball) return {};
    ball->Pause();
    g.step(60);

    constexpr int kQuietFrames = 120;
    const long quietStart = allocationsNow();
    g.step(kQuietFrames);
    const double quietPerFrame = static_cast<double>(allocationsNow() - quietStart) / kQuietFrames;

    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"blood drop", [&] { effects.StartBleed(*ball); }},
        {"burst", [&] { effects.StartExploEffect(*ball); }},
        {"dust cloud", [&] { effects.StartDustEffect(*ball); }},
    };
    std::vector<EffectCost> costs;
    for (const auto& [kind, start] : kinds) {
        EffectCost cost{kind};
        const long before = allocationsNow();
        start();
        cost.clone = allocationsNow() - before;
        const long lifeStart = allocationsNow();
        cost.frames = g.stepUntil([&] { return effectsOnShow(g) == 0; }, 1200);
        cost.life = allocationsNow() - lifeStart - static_cast<long>(quietPerFrame * cost.frames + 0.5);
        costs.push_back(cost);
    }
    removeBall(g.field(), *ball);
    g.step();
    return costs;
}

void printTable(const TimeReporter& reporter, const std::vector<EffectCost>& effectCosts) {
    const auto time = [&](const char* name) {
        const auto found = reporter.nanoseconds.find(name);
        return found == reporter.nanoseconds.end() ? 0.0 : found->second;
    };
    const auto row = [](const char* what, double stepNs, double frameNs, const std::string& note) {
        if (stepNs > 0.0) std::printf("  %-40s %9.0f ns %9.0f ns  %s\n", what, stepNs, frameNs, note.c_str());
        else std::printf("  %-40s %12s %9.0f ns  %s\n", what, "", frameNs, note.c_str());
    };
    const auto ratio = [](const char* what, double game, double raw) {
        if (raw > 0.0) std::printf("  %-40s %25.1fx\n", what, game / raw);
    };
    const double hitting = time("PlayFrame");
    const double empty = time("EmptySkyFrame");
    const double rawStep = time("RawBox2DStep");
    const double rawEmptyStep = time("RawBox2DStepEmptySky");
    char note[160];

    std::printf("\nPlay frame: level %d, %d balls of size %d, fire speed %d, shield up, drawing off\n", kLevelIndex + 1,
                kBalls, kBigSize, kFireSpeed);
    std::printf("  %-40s %12s %12s\n", "", "per step", "per frame");
    std::snprintf(note, sizeof note, "(%.3f physics steps a frame, %.1f bullets in flight)", figures.stepsPerFrame,
                  figures.gameBullets);
    row("game frame, hitting balls", 0.0, hitting, note);
    std::snprintf(note, sizeof note, "(%.1f balls, %.1f bullets)", figures.rawBalls, figures.rawBullets);
    row("raw Box2D, same bodies", rawStep, rawStep * kStepsPerFrame, note);
    ratio("game frame / raw Box2D frame", hitting, rawStep * kStepsPerFrame);
    std::snprintf(note, sizeof note, "(%.1f bullets in flight)", figures.gameEmptyBullets);
    row("game frame, firing into an empty sky", 0.0, empty, note);
    std::snprintf(note, sizeof note, "(%.1f bullets)", figures.rawEmptyBullets);
    row("raw Box2D, same bodies", rawEmptyStep, rawEmptyStep * kStepsPerFrame, note);
    ratio("game frame / raw Box2D frame", empty, rawEmptyStep * kStepsPerFrame);

    const double boss = time("BossFrame");
    const double rawBossStep = time("RawBox2DStepBoss");
    if (boss > 0.0) {
        std::printf("\nBoss frame: level %d, the bomb-dropping boss (%s) under fire, fire speed %d, shield up\n",
                    kBossLevelIndex + 1, figures.bossKind.c_str(), kFireSpeed);
        std::snprintf(note, sizeof note, "(%.1f balls, %.1f bombs, %.1f bullets in flight, %.1f damage numbers a second)",
                      figures.bossBalls, figures.bossBombs, figures.bossBullets, figures.bossNumbers);
        row("game frame, boss fight", 0.0, boss, note);
        std::snprintf(note, sizeof note, "(%.1f balls, %.1f bullets, the boss and its bombs)", figures.rawBossBalls,
                      figures.rawBossBullets);
        row("raw Box2D, same bodies", rawBossStep, rawBossStep * kStepsPerFrame, note);
        ratio("game frame / raw Box2D frame", boss, rawBossStep * kStepsPerFrame);
    }

    for (const auto& [id, title] : {std::pair{kLaserCannon, "Laser frame"}, std::pair{kRocketCannon, "Rocket frame"}}) {
        const auto found = weaponFigures.find(id);
        if (found == weaponFigures.end() || !found->second.ran) continue;
        const WeaponFigures& w = found->second;
        std::printf("\n%s: cannon %d on the same field (%d balls of size %d), fire speed %d, shield up\n", title, id,
                    kBalls, kBigSize, kFireSpeed);
        std::snprintf(note, sizeof note,
                      "(%.1f balls, %.1f bullets and %.1f rockets in flight, %.2f explosions a second)", w.balls,
                      w.bulletsInFlight, w.rocketsInFlight, w.explosionsPerSecond);
        row(id == kLaserCannon ? "game frame, beams sweeping" : "game frame, rocket pairs", 0.0,
            time(id == kLaserCannon ? "LaserFrame" : "RocketFrame"), note);
        ratio("against the plain cannon's frame", time(id == kLaserCannon ? "LaserFrame" : "RocketFrame"), hitting);
        std::printf("  %-40s %9.2f a frame\n", "ray casts", w.rayCastsPerFrame);
        std::printf("  %-40s %9.1f a frame\n", "heap allocations", w.allocsPerFrame);
    }

    std::printf("\nHeap allocations\n");
    std::printf("  %-40s %9.1f a frame  (%.2f hits, %.3f splits, %.3f landings a frame)\n", "hitting balls",
                figures.allocsPerHittingFrame, figures.hitsPerFrame, figures.splitsPerFrame, figures.landingsPerFrame);
    std::printf("  %-40s %9.1f a frame\n", "firing into an empty sky", figures.allocsPerEmptyFrame);
    if (boss > 0.0)
        std::printf("  %-40s %9.1f a frame  (%.2f hits, %.3f splits a frame)\n", "boss fight", figures.bossAllocsPerFrame,
                    figures.bossHits, figures.bossSplits);
    for (const EffectCost& cost : effectCosts)
        std::printf("  %-40s %9ld to start, %ld more over its %d frames\n", cost.kind, cost.clone, cost.life,
                    cost.frames);

    const auto sweep = [&](const char* title, const char* benchmark, const char* key, const char* unit) {
        const auto found = sweepPoints.find(key);
        if (found == sweepPoints.end()) return;
        std::printf("\n%s\n  %-20s %12s %14s %9s %9s %8s\n", title, unit, "per frame", "allocs/frame", "balls",
                    "bullets", "top-ups");
        for (const auto& [value, point] : found->second) {
            const std::string name = std::string(benchmark) + "/" + std::to_string(value);
            std::printf("  %-20lld %9.0f ns %14.1f %9.0f %9.1f %8ld\n", static_cast<long long>(value),
                        time(name.c_str()), point.allocsPerFrame, point.balls, point.bullets, point.topUps);
        }
    };
    char title[160];
    std::snprintf(title, sizeof title, "Frame against the number of balls (size %d, never splitting, fire speed %d)",
                  kSmallSize, kFireSpeed);
    sweep(title, "FrameByBalls", "balls", "balls");
    std::snprintf(title, sizeof title, "Frame against the fire speed (%d balls of size %d, never splitting)", kBalls,
                  kSweepSize);
    sweep(title, "FrameByFireSpeed", "fire speed", "shots a second");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<EffectCost> effectCosts;
    if (PlayGame* g = game()) {
        endBossFight(*g);
        restorePlainCannon(*g);
        effectCosts = measureEffects(*g);
    }
    const bool ran = game() != nullptr;
    booted.reset();
    benchmark::Shutdown();
    printTable(reporter, effectCosts);
    return ran ? 0 : 1;
}
