/*
 * Checks the fixed-step clock, the limits on frame time and the rules of the random generator.
 * StepCounter records what FixedUpdate sees, and the time test compares that with the game time
 * run so far. The random tests seed the process-wide generator themselves, so they do not depend
 * on the order in which they run.
 */
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using testing_support::EngineTest;

class TimeTest : public EngineTest {};

struct StepCounter : engine::Behaviour {
    int fixed = 0;
    float fixedDelta = 0;
    double fixedTime = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside FixedUpdate the static clock gives the fixed step and its time, not those of the
        // frame.
        fixedDelta = engine::Time::deltaTime();
        fixedTime = engine::Time::time();
    }
};

TEST_F(TimeTest, FixedStepsFollowGameTimeAndLongFramesAreCapped) {
    auto& counter = engine::GameObject::create("Counter").addComponent<StepCounter>();
    step(60);  // one second: fifty fixed steps
    EXPECT_EQ(counter.fixed, 50);
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
    EXPECT_NEAR(counter.fixedTime, 1.0, 1e-9);
    EXPECT_EQ(world->time().frameCount, 60);

    // Game time becomes 1.333 s, and 1.333 / 0.02 gives 66 whole steps, 16 more than before.
    // Uncapped, five seconds would have added 250. A negative frame time counts as zero.
    world->runFrame(5.0f);  // a stall counts as a third of a second
    EXPECT_FLOAT_EQ(world->time().frameDeltaTime, 1.0f / 3.0f);
    EXPECT_EQ(counter.fixed, 66);
    world->runFrame(-1.0f);
    EXPECT_FLOAT_EQ(world->time().frameDeltaTime, 0.0f);
}

TEST(RandomTest, RangeEndsFollowTheWholeAndRealRules) {
    engine::Random::seed(7);
    std::set<int> seen;
    // With 2000 draws over four values, missing one of them by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));  // the upper bound is excluded
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(engine::Random::range(5, 2), 5);
    EXPECT_EQ(engine::Random::range(-3, -2), -3);
    EXPECT_EQ(engine::Random::range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit a signed 32-bit int, so it exercises
        // the overflow case.
        const int v = engine::Random::range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
    for (int i = 0; i < 1000; ++i) {
        const float f = engine::Random::range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(engine::Random::range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SeedReproducesTheSequence) {
    engine::Random::seed(123);
    const int a = engine::Random::range(0, 1000000);
    const float b = engine::Random::value();
    engine::Random::seed(123);
    EXPECT_EQ(engine::Random::range(0, 1000000), a);
    EXPECT_EQ(engine::Random::value(), b);
    EXPECT_EQ(engine::Random::currentSeed(), 123u);
}

}  // namespace

// After reseeding, the process generator has given only its first value. The separate stream then
// draws 201 times, and the next process value must still be the second one.
TEST(RandomTest, AStreamOfItsOwnLeavesTheProcessSequenceAlone) {
    engine::Random::seed(99);
    const std::uint64_t first = engine::Random::nextBits();
    const std::uint64_t second = engine::Random::nextBits();
    engine::Random::seed(99);
    EXPECT_EQ(engine::Random::nextBits(), first);
    engine::RandomStream own(99);
    EXPECT_EQ(own.nextBits(), first) << "the same generator, seeded alike";
    for (int i = 0; i < 100; ++i) {
        const int whole = own.range(100, 150);
        EXPECT_GE(whole, 100);
        EXPECT_LT(whole, 150);
        const float real = own.range(0.2f, 1.0f);
        EXPECT_GE(real, 0.2f);
        EXPECT_LE(real, 1.0f);
    }
    EXPECT_EQ(engine::Random::nextBits(), second) << "the stream's draws did not move the process generator";
}
