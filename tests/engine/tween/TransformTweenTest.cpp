/*
 * Tests the ready-made tweens for transforms, generic tweens on component fields, and the calls
 * that find tweens by target or id. An object sits below a parent moved away from the origin, so
 * mixing up world and local space changes the results. advance() updates the tween manager alone
 * for exact timing, while step() runs engine frames where the frame loop or the destruction of
 * objects matters. The last tests record shakes and punches and check their limits and their
 * return to the start.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vec2;
namespace tween = engine::tween;
using tween::RotateMode;

// fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270.
float mod360(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

/// An object under a moved parent, so world and local values differ; tweens stepped by hand.
class TransformTweenTest : public testing_support::EngineTest {
protected:
    // The base must run first, as it prepares the world in which the objects are made. With the
    // parent at (10, 0), local (1, 2) is (11, 2) in the world.
    void SetUp() override {
        EngineTest::SetUp();
        parent = &GameObject::create("Parent");
        parent->transform().setLocalPosition({10.0f, 0.0f});
        object = &GameObject::create("Object", &parent->transform());
        object->transform().setLocalPosition({1.0f, 2.0f});
    }
    void advance(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) world->service<engine::TweenManager>().update(dt);
    }
    Transform& transform() { return object->transform(); }

    GameObject* parent = nullptr;
    GameObject* object = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

struct EndCase {
    const char* name;
    std::function<Tween(Transform&)> start;
    // The three expected values are local ones, even for tweens given a world target.
    Vec2 localPosition;
    Vec2 localScale;
    float localRotation;
};

TEST_F(TransformTweenTest, TransformTweensEndOnTheirTargetValues) {
    // A world move to (5, 6) ends at local (-5, 6) because the parent is at x = 10. Fast rotation
    // ends within one turn, so 720 gives 0, -90 gives 270 and 370 gives 10; FastBeyond360 keeps
    // 720.
    const EndCase cases[] = {
        {"move (world)", [](Transform& t) { return tween::move(t, {5, 6}, 1); }, {-5, 6}, {1, 1}, 0},
        {"moveX", [](Transform& t) { return tween::moveX(t, 5, 1); }, {-5, 2}, {1, 1}, 0},
        {"moveY", [](Transform& t) { return tween::moveY(t, 7, 1); }, {1, 7}, {1, 1}, 0},
        {"localMove", [](Transform& t) { return tween::localMove(t, {3, 4}, 1); }, {3, 4}, {1, 1}, 0},
        {"localMoveX", [](Transform& t) { return tween::localMoveX(t, 3, 1); }, {3, 2}, {1, 1}, 0},
        {"localMoveY", [](Transform& t) { return tween::localMoveY(t, 4, 1); }, {1, 4}, {1, 1}, 0},
        {"scale", [](Transform& t) { return tween::scale(t, Vec2{2, 3}, 1); }, {1, 2}, {2, 3}, 0},
        {"uniform scale", [](Transform& t) { return tween::scale(t, 2.0f, 1); }, {1, 2}, {2, 2}, 0},
        {"scaleX", [](Transform& t) { return tween::scaleX(t, 2, 1); }, {1, 2}, {2, 1}, 0},
        {"scaleY", [](Transform& t) { return tween::scaleY(t, 3, 1); }, {1, 2}, {1, 3}, 0},
        {"rotate", [](Transform& t) { return tween::rotate(t, 90, 1); }, {1, 2}, {1, 1}, 90},
        {"rotate beyond 360", [](Transform& t) { return tween::rotate(t, 720, 1, RotateMode::FastBeyond360); },
         {1, 2}, {1, 1}, 720},
        {"rotate fast to 720", [](Transform& t) { return tween::rotate(t, 720, 1); }, {1, 2}, {1, 1}, 0},
        {"localRotate fast to -90", [](Transform& t) { return tween::localRotate(t, -90, 1); }, {1, 2}, {1, 1}, 270},
        {"localRotate fast to 370", [](Transform& t) { return tween::localRotate(t, 370, 1); }, {1, 2}, {1, 1}, 10},
    };
    for (const auto& c : cases) {
        // Undoes the previous case, so each row starts from the same transform.
        transform().setLocalPosition({1, 2});
        transform().setLocalScale({1, 1});
        transform().setLocalRotation(0);
        Tween t = c.start(transform());
        EXPECT_EQ(t.target(), &transform()) << c.name;
        // Two halves add up to exactly one second: the tween must be alive after the first and
        // finished after the second.
        advance(0.5f);
        EXPECT_TRUE(t.isActive()) << c.name;
        advance(0.5f);
        EXPECT_FALSE(t.isActive()) << c.name;
        expectNear(transform().localPosition(), c.localPosition, c.name);
        expectNear(transform().localScale(), c.localScale, c.name);
        EXPECT_NEAR(transform().localRotation(), c.localRotation, 1e-3f) << c.name;
    }
}

struct TurnCase {
    const char* name;
    float from;
    float to;
    RotateMode mode;
    float halfway;  // normalised
    float end;      // exact
};

TEST_F(TransformTweenTest, FastRotationsTurnTheShortWayAndBeyond360TurnsAsFarAsAsked) {
    // Fast from 0 to 350 goes down by 10, so halfway is -5, or 355. From 10 to 350 it goes down by
    // 20 through 0, and from 720 to 90 it climbs 90 to pass 765, which is 45.
    const TurnCase cases[] = {
        {"short way down", 0, 350, RotateMode::Fast, 355, 350},
        {"short way up", 0, 90, RotateMode::Fast, 45, 90},
        {"short way across zero", 10, 350, RotateMode::Fast, 0, 350},
        {"short way from many turns", 720, 90, RotateMode::Fast, 45, 90},
        {"twice around", 0, 720, RotateMode::FastBeyond360, 0, 720},
        {"the long way", 0, 350, RotateMode::FastBeyond360, 175, 350},
    };
    for (const auto& c : cases) {
        transform().setLocalRotation(c.from);
        float farthest = 0.0f;
        Tween t = tween::localRotate(transform(), c.to, 1, c.mode).ease(Ease::Linear).onUpdate([&] {
            farthest = std::max(farthest, std::abs(transform().localRotation() - c.from));
        });
        advance(0.5f);
        // The small offset keeps a value just under zero, such as -0.0001, from wrapping to almost
        // 360 and missing an expected 0.
        EXPECT_NEAR(mod360(transform().localRotation() + 1e-3f), c.halfway, 1e-2f) << c.name;
        advance(0.5f);
        EXPECT_EQ(transform().localRotation(), c.end) << c.name;
        // A Fast turn can store an end angle nearly a full turn from the way it went, as with 0 to
        // 350, so the distance is compared only in the other mode.
        if (c.mode == RotateMode::FastBeyond360) {
            EXPECT_NEAR(farthest, std::abs(c.to - c.from), 1e-3f) << c.name;
        }
    }
}

TEST_F(TransformTweenTest, TheFrameLoopAdvancesTweensByGameTime) {
    Tween t = tween::localMoveX(transform(), 7, 0.5f);
    // At 60 frames a second, 29 frames are 0.483 s and 31 are 0.517 s, which brackets the 0.5 s
    // tween and leaves room for rounding.
    step(29);
    EXPECT_TRUE(t.isActive());
    step(2);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(transform().localPosition().x, 7.0f);
}

TEST_F(TransformTweenTest, ATweenDiesSilentlyWithItsObject) {
    int callbacks = 0;
    Tween t = tween::move(transform(), {0, 0}, 1).onComplete([&] { ++callbacks; }).onKill([&] { ++callbacks; });
    // A paused tween does not advance, yet it must be dropped with its target as well.
    Tween paused = tween::scale(transform(), 2.0f, 1).pause();
    step(5);
    engine::destroy(*object);
    step(3);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(paused.isActive());
    EXPECT_EQ(t.target(), nullptr);
    // Neither completion nor kill is announced when the target dies, so callbacks cannot reach
    // into a destroyed object.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(world->service<engine::TweenManager>().activeCount(), 0);
}

struct Tint : engine::Component {
    Color color = Color::white();
    float alpha = 1.0f;
};

TEST_F(TransformTweenTest, ComponentsFadeThroughTheGenericTweensAndStopWhenDestroyed) {
    Tint& tint = object->addComponent<Tint>();
    Tint* p = &tint;
    int writes = 0;
    const Color red{1, 0, 0, 1};
    // The accessors hold a raw pointer; passing p as the target as well ties the tween's life to
    // the component.
    tween::to([p] { return p->color; },
              [p, &writes](Color c) {
                  ++writes;
                  p->color = c;
              },
              red, 1, p);
    advance(1.0f);
    EXPECT_EQ(tint.color, red);

    tween::to([p] { return p->alpha; },
              [p, &writes](float a) {
                  ++writes;
                  p->alpha = a;
              },
              0.0f, 1, p);
    advance(0.5f);
    EXPECT_GT(tint.alpha, 0.0f);
    engine::destroy(tint);
    step();  // the tween still runs in this frame; the component goes at its end
    // Counted after the frame that removed the component, since that frame may still write once.
    const int before = writes;
    step(2);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(world->service<engine::TweenManager>().activeCount(), 0);
}

TEST_F(TransformTweenTest, TweensOfAnObjectAreFoundByTargetOrIdExactly) {
    Tint& tint = object->addComponent<Tint>();
    Tint* p = &tint;
    // Three different keys: the transform as target, the component as target, and the object as a
    // plain id. Matching is by exact address, so the object does not stand for its parts.
    Tween ofTransform = tween::localMoveX(transform(), 5, 1);
    Tween ofTint = tween::to([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, 0.0f, 1, p);
    float loose = 0.0f;
    Tween byId = tween::to([&] { return loose; }, [&](float v) { loose = v; }, 1.0f, 1).id(object);

    EXPECT_EQ(engine::killTweensOf(object), 1) << "the object's id tween, not its components' tweens";
    EXPECT_FALSE(byId.isActive());
    EXPECT_TRUE(ofTransform.isActive());
    EXPECT_TRUE(engine::isTweening(&transform()));
    EXPECT_FALSE(engine::isTweening(object));

    EXPECT_EQ(engine::pauseTweensOf(p), 1);
    // Only the transform's tween moves here; the tint's is paused and the id tween is gone.
    advance(0.5f);
    EXPECT_EQ(tint.alpha, 1.0f);
    EXPECT_FALSE(ofTint.isPlaying());
    EXPECT_EQ(engine::playTweensOf(p), 1);
    // With true, the tween jumps to its end value before it is removed, so alpha becomes 0.
    EXPECT_EQ(engine::killTweensOf(p, true), 1);
    EXPECT_EQ(tint.alpha, 0.0f) << "completed on the way out";

    EXPECT_EQ(engine::killTweensOf(&transform()), 1);
    // From 1 to 5, half the time gives three quarters of the way, which is OutQuad at 0.5: 1 - 0.5
    // * 0.5 = 0.75.
    EXPECT_EQ(transform().localPosition().x, 1.0f + 4.0f * 0.75f) << "killed where it stood";
    EXPECT_EQ(world->service<engine::TweenManager>().activeCount(), 0);
}

TEST_F(TransformTweenTest, TweensOfSeveralObjectsAreKilledInOnePass) {
    Tint& tint = object->addComponent<Tint>();
    Tint* p = &tint;
    Tween ofTransform = tween::localMoveX(transform(), 5, 1);
    Tween ofTint = tween::to([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, 0.0f, 1, p);
    float loose = 0.0f;
    Tween byId = tween::to([&] { return loose; }, [&](float v) { loose = v; }, 1.0f, 1).id(object);
    Tween unrelated = tween::to([&] { return loose; }, [&](float v) { loose = v; }, 2.0f, 1);
    advance(0.25f);

    std::vector<const engine::Object*> listed{object, p};
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise.
    std::sort(listed.begin(), listed.end(), std::less<const engine::Object*>());
    EXPECT_EQ(engine::killTweensOfAny(listed), 2) << "the id tween and the tint's, not the transform's";
    EXPECT_FALSE(byId.isActive());
    EXPECT_FALSE(ofTint.isActive());
    EXPECT_GT(tint.alpha, 0.0f) << "killed where it stood, not completed";
    EXPECT_TRUE(ofTransform.isActive());
    EXPECT_TRUE(unrelated.isActive());
    EXPECT_EQ(engine::killTweensOfAny({}), 0);
}

// Position and seed are set before the tween is created, so runs with the same seed start from the
// same state.
std::vector<Vec2> recordShake(Transform& t, engine::TweenManager& tweens, std::uint64_t seed) {
    t.setLocalPosition({1, 2});
    engine::Random::seed(seed);
    Tween shaking = tween::shakePosition(t, 1.0f, Vec2{2, 1});
    std::vector<Vec2> path;
    while (shaking.isActive()) {
        // 1/64 is exact in binary, so 64 updates add up to exactly one second and the path has 64
        // entries, the last one taken at the end.
        tweens.update(1.0f / 64.0f);
        path.push_back(t.localPosition());
    }
    return path;
}

TEST_F(TransformTweenTest, ASeededShakeRepeatsExactlyStaysWithinItsStrengthFadesAndEndsAtTheStart) {
    const std::vector<Vec2> first = recordShake(transform(), world->service<engine::TweenManager>(), 7);
    const std::vector<Vec2> again = recordShake(transform(), world->service<engine::TweenManager>(), 7);
    const std::vector<Vec2> other = recordShake(transform(), world->service<engine::TweenManager>(), 8);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first.back(), (Vec2{1, 2}));

    float earlyReach = 0.0f;  // first quarter second
    float lateReach = 0.0f;   // last eighth: at most 3/10 of the strength is left
    for (std::size_t i = 0; i < first.size(); ++i) {
        const Vec2 offset = first[i] - Vec2{1, 2};
        // Strength limits each axis separately: 2 along x and 1 along y.
        EXPECT_LE(std::abs(offset.x), 2.0f + 1e-4f) << "frame " << i;
        EXPECT_LE(std::abs(offset.y), 1.0f + 1e-4f) << "frame " << i;
        // Entry i is taken at (i + 1) / 64 s, so the first 16 entries reach 0.25 s and those from
        // 56 on cover the last eighth.
        if (i < 16) earlyReach = std::max(earlyReach, offset.length());
        if (i >= 56) lateReach = std::max(lateReach, offset.length());
    }
    // Shows that the shake really moves; a tween that did nothing would satisfy the upper limits
    // as well.
    EXPECT_GT(earlyReach, 0.9f);
    EXPECT_LE(lateReach, 0.3f * 2.0f + 1e-4f) << "the shake fades out";
}

TEST_F(TransformTweenTest, ShakingAnyValueAndPunchingEndWhereTheyStarted) {
    Vec2 camera{3, 4};
    Vec2 farthest{};
    tween::shake([&] { return camera; }, [&](Vec2 v) { camera = v; }, 0.5f, Vec2{1, 1}).onUpdate([&] {
        // Keeps the offset with the greatest length; the comparison is needed because Vec2 values
        // have no natural order.
        farthest = std::max(farthest, camera - Vec2{3, 4}, [](Vec2 x, Vec2 y) { return x.length() < y.length(); });
    });
    transform().setLocalScale({1, 1});
    tween::shakeScale(transform(), 0.5f, 0.5f);
    Tween punch = tween::punchPosition(transform(), {0, 3}, 0.5f, 8);
    // A quarter of the 0.5 s punch, where the first swing reaches its full 3 units above the
    // starting y of 2.
    advance(0.125f);
    EXPECT_NEAR(transform().localPosition().y, 2.0f + 3.0f, 1e-4f) << "the first swing goes out by the punch";
    // Three more steps complete 0.5 s. The camera, scale and position must then match their starts
    // exactly, with no leftover offset.
    advance(0.125f, 3);
    EXPECT_GT(farthest.length(), 0.2f);
    EXPECT_EQ(camera, (Vec2{3, 4}));
    EXPECT_EQ(transform().localScale(), (Vec2{1, 1}));
    EXPECT_EQ(transform().localPosition(), (Vec2{1, 2}));
    EXPECT_FALSE(punch.isActive());

    tween::punchScale(transform(), {0.5f, 0.5f}, 0.5f, 10, 0.0f);
    // Starts at the resting scale, so only a swing below it can lower the value. Eight steps of
    // 0.0625 s cover the whole punch.
    float smallest = 1.0f;
    for (int i = 0; i < 8; ++i) {
        advance(0.0625f);
        smallest = std::min(smallest, transform().localScale().x);
    }
    EXPECT_GE(smallest, 1.0f - 1e-4f) << "no elasticity: it never swings below the start";
    EXPECT_EQ(transform().localScale(), (Vec2{1, 1}));
}

}  // namespace
