/*
 * Drives tweens by stepping a manager by hand and reading the tweened variable after each step, so
 * nothing moves between steps. Tests build a tween from a getter, a setter, an end value and a
 * duration, chain options onto the returned handle, then advance time. Most steps are quarters and
 * halves, which floats hold exactly, and that is why many results are compared without a
 * tolerance. Tests that loop over a table share one manager between rows, so each row's tween has
 * to be finished or removed before the next begins. One test runs with no engine at all.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
namespace tween = engine::tween;

class TweenTest : public tween_testing::TweenFixture {};

TEST_F(TweenTest, ReachesItsEndValueExactlyAndCompletesOnce) {
    value = 0.1f;
    int completed = 0;
    // Built without the fixture's helper, which would set a linear ease. Out-quad at half time
    // gives 1 - 0.5 * 0.5 = 0.75, so the value is 0.1 + 0.2 * 0.75 = 0.25.
    Tween t = tween::to([this] { return value; }, [this](float v) { value = v; }, 0.3f, 1.0f)
                  .onComplete([&] { ++completed; });
    step(0.5f);
    EXPECT_NEAR(value, 0.1f + 0.2f * 0.75f, 1e-6f) << "out-quad is the default curve";
    EXPECT_TRUE(t.isActive());
    step(0.5f);
    // Adding the difference back to 0.1f need not give 0.3f in float arithmetic, so the exact
    // comparison asks for the end value itself on the last step.
    EXPECT_EQ(value, 0.3f);
    EXPECT_FALSE(t.isActive());
    step(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.activeCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    int started = 0;
    Tween t = tweenValue(10.0f, 1.0f).delay(0.5f).onStart([&] { ++started; });
    step(0.25f);
    value = 4.0f;  // changed during the delay: the tween must start from here
    EXPECT_EQ(started, 0);
    // This step uses up the delay with no time left over: the tween starts and reads 4 but does
    // not move yet. The next quarter gives 4 + 6 * 0.25 = 5.5.
    step(0.25f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(value, 4.0f);
    step(0.25f);
    EXPECT_EQ(value, 5.5f);
    EXPECT_EQ(t.elapsed(), 0.25f) << "the delay is not part of the elapsed time";
}

TEST_F(TweenTest, TheRestOfAFrameThatEndsTheDelayAdvancesTheTween) {
    tweenValue(10.0f, 1.0f).delay(0.25f);
    // The first 0.25 ends the delay and the other 0.5 is played, giving 10 * 0.5 = 5.
    step(0.75f);
    EXPECT_EQ(value, 5.0f);
}

// One row of the loop table. Sample times must ascend in multiples of 0.25, because the test walks
// a single clock forward in quarter steps. In a row that ends, the last sample must reach endsAt,
// or the completion would not have happened when it is counted.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<std::pair<float, float>> samples;  // (time, value)
    float endsAt;  // time at which it completes; infinity when endless
};

TEST_F(TweenTest, LoopsRestartYoyoAndRunEndlessly) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // In the out-quad row, time 1.25 is 0.25 into the way back: the curve gives 1 - 0.75 * 0.75 =
    // 0.4375, so the value is 10 - 4.375 = 5.625. Playing the forward curve backwards in time
    // would give 9.375 there.
    const LoopCase cases[] = {
        {"restart x3", 3, LoopType::Restart, Ease::Linear, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.5f, 5.0f}, {3.0f, 10.0f}}, 3.0f},
        {"yoyo x2", 2, LoopType::Yoyo, Ease::Linear, {{0.25f, 2.5f}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2.0f, 0.0f}}, 2.0f},
        {"yoyo x3 ends forward", 3, LoopType::Yoyo, Ease::Linear, {{2.5f, 5.0f}, {3.0f, 10.0f}}, 3.0f},
        // On the way back an out-curve eases into the start: fast first, slow at the end.
        {"yoyo out-quad", 2, LoopType::Yoyo, Ease::OutQuad, {{0.5f, 7.5f}, {1.25f, 5.625f}, {1.5f, 2.5f}, {2.0f, 0.0f}}, 2.0f},
        {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, {{5.25f, 7.5f}, {6.25f, 2.5f}, {40.0f, 0.0f}}, inf},
        {"endless restart", -1, LoopType::Restart, Ease::Linear, {{7.75f, 7.5f}, {50.5f, 5.0f}}, inf},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        int completed = 0;
        // The second ease call replaces the linear one that the helper has already set.
        Tween t = tweenValue(10.0f, 1.0f).ease(c.ease).loops(c.loops, c.type).onComplete([&] { ++completed; });
        float now = 0.0f;
        for (const auto& [time, expected] : c.samples) {
            while (now < time) {
                step(0.25f);
                now += 0.25f;
            }
            EXPECT_NEAR(value, expected, 1e-5f) << c.name << " at " << time;
            // The comparison is strict because a tween is already inactive at exactly its end
            // time.
            EXPECT_EQ(t.isActive(), time < c.endsAt) << c.name << " at " << time;
        }
        EXPECT_EQ(completed, std::isinf(c.endsAt) ? 0 : 1) << c.name;
        // Endless rows are still running here. Left alive, they would go on writing to the shared
        // value during the next row.
        t.kill();
    }
}

TEST_F(TweenTest, ALargeStepLandsOnTheRightLoopOrExactlyOnTheEnd) {
    Tween restart = tweenValue(10.0f, 1.0f).loops(3, LoopType::Restart);
    // Two whole loops and half of the third: the value is 5, the total elapsed time 2.5, and the
    // time within the current loop 0.5.
    step(2.5f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(restart.elapsed(), 2.5f);
    EXPECT_EQ(restart.elapsed(false), 0.5f);
    int completed = 0;
    // The callback is attached while the tween is already under way and must still be heard when
    // it ends.
    restart.onComplete([&] { ++completed; });
    step(100.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);

    value = 0.0f;
    tweenValue(10.0f, 1.0f).loops(4, LoopType::Yoyo);
    step(100.0f);
    EXPECT_EQ(value, 0.0f) << "an even number of yoyo loops ends back at the start";
}

TEST_F(TweenTest, AZeroLengthTweenCompletesOnItsFirstUpdate) {
    int completed = 0;
    Tween t = tweenValue(10.0f, 0.0f).onComplete([&] { ++completed; });
    // A step of no time still counts as an update, and that is enough to finish a tween of no
    // length.
    step(0.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
}

// One row of the kill table. A playFor of zero makes the test set a one-second delay instead of
// stepping, so the kill arrives before the tween has started.
struct KillCase {
    const char* name;
    int loops;
    LoopType type;
    float playFor;
    bool complete;
    float expectedValue;
    int expectedCompletions;
};

TEST_F(TweenTest, KillWithOrWithoutCompletion) {
    // Completing an endless yoyo finishes the leg under way. At 1.25 the second loop is heading
    // back, so it ends at 0; at 2.25 the third is heading forth, so it ends at 10.
    const KillCase cases[] = {
        {"kill", 1, LoopType::Restart, 0.5f, false, 5.0f, 0},
        {"kill and complete", 1, LoopType::Restart, 0.5f, true, 10.0f, 1},
        {"complete during the delay", 1, LoopType::Restart, 0.0f, true, 10.0f, 1},
        {"complete restart loops", 3, LoopType::Restart, 1.25f, true, 10.0f, 1},
        {"complete endless yoyo going back", -1, LoopType::Yoyo, 1.25f, true, 0.0f, 1},
        {"complete endless yoyo going forth", -1, LoopType::Yoyo, 2.25f, true, 10.0f, 1},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        int completed = 0;
        int killed = 0;
        Tween t = tweenValue(10.0f, 1.0f).loops(c.loops, c.type).onComplete([&] { ++completed; }).onKill([&] {
            ++killed;
        });
        if (c.playFor > 0.0f) step(c.playFor);
        else t.delay(1.0f);
        t.kill(c.complete);
        EXPECT_EQ(value, c.expectedValue) << c.name;
        EXPECT_EQ(completed, c.expectedCompletions) << c.name;
        // The kill callback is expected once in every row, whether or not the tween was completed
        // as well.
        EXPECT_EQ(killed, 1) << c.name;
        EXPECT_FALSE(t.isActive()) << c.name;
        step(1.0f);
        EXPECT_EQ(value, c.expectedValue) << c.name << ": a killed tween stays still";
    }
}

TEST_F(TweenTest, PausePlayRewindAndRestart) {
    Tween t = tweenValue(10.0f, 1.0f);
    step(0.5f);
    t.pause();
    step(0.25f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(t.isActive());
    t.play();
    step(0.25f);
    EXPECT_EQ(value, 7.5f);

    t.rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.isPlaying());
    step(0.25f);
    EXPECT_EQ(value, 0.0f) << "a rewound tween waits, paused";
    t.play();
    step(0.5f);
    EXPECT_EQ(value, 5.0f);

    value = 3.0f;  // restarting keeps the start captured at the first start
    t.restart();
    EXPECT_EQ(value, 0.0f);
    step(0.25f);
    EXPECT_EQ(value, 2.5f);
}

TEST_F(TweenTest, RestartRunsTheDelayAgain) {
    Tween t = tweenValue(10.0f, 1.0f).delay(0.5f);
    step(1.0f);
    EXPECT_EQ(value, 5.0f);
    // The 0.5 delay counts again from here. The first 0.25 only waits; the following 0.5 spends
    // 0.25 on the rest of the delay and plays 0.25, giving 2.5.
    t.restart();
    step(0.25f);
    EXPECT_EQ(value, 0.0f);
    step(0.5f);
    EXPECT_EQ(value, 2.5f);
}

TEST_F(TweenTest, FromAndRelativeAreResolvedAtStart) {
    struct Case {
        const char* name;
        bool from;
        bool relative;
        float firstValue;
        float lastValue;
    };
    // The value changes from 0 to 3 during the delay, and every row is resolved against that 3. A
    // relative end is 3 + 10 = 13, and a "from" tween swaps the two ends, so it jumps to 10 or 13
    // and runs back to 3.
    const Case cases[] = {
        {"to", false, false, 3.0f, 10.0f},
        {"from", true, false, 10.0f, 3.0f},
        {"relative", false, true, 3.0f, 13.0f},
        {"from relative", true, true, 13.0f, 3.0f},
    };
    for (const auto& c : cases) {
        value = 0.0f;
        Tween t = tweenValue(10.0f, 1.0f).delay(0.5f).from(c.from).relative(c.relative);
        step(0.25f);
        value = 3.0f;
        step(0.25f);
        EXPECT_EQ(value, c.firstValue) << c.name;
        step(1.0f);
        EXPECT_EQ(value, c.lastValue) << c.name;
    }
}

TEST_F(TweenTest, IntegerValuesRoundHalfToEven) {
    struct Case {
        int start;
        int end;
        float at;
        int expected;
    };
    // Half of 0 to 5 is 2.5, which goes to 2, while half of 0 to 3 is 1.5 and also goes to 2.
    // Rounding halves away from zero would fail the first, and cutting off the fraction would fail
    // the second.
    const Case cases[] = {
        {0, 5, 0.5f, 2},  {0, 3, 0.5f, 2},   {0, 7, 0.5f, 4},  {0, -5, 0.5f, -2},
        {0, -3, 0.5f, -2}, {0, 1, 0.25f, 0}, {0, 1, 0.75f, 1}, {10, 20, 1.0f, 20},
    };
    for (const auto& c : cases) {
        int number = c.start;
        tween::to([&] { return number; }, [&](int v) { number = v; }, c.end, 1.0f).ease(Ease::Linear);
        step(c.at);
        EXPECT_EQ(number, c.expected) << c.start << " to " << c.end << " at " << c.at;
        // The getter and setter refer to a local that dies with this pass of the loop, so a tween
        // stopped part-way must be dropped before then.
        manager.clear();
    }
}

TEST_F(TweenTest, VectorsAndColoursInterpolatePerComponent) {
    engine::Vec2 point{0, 10};
    engine::Color colour = engine::Color::white();
    tween::to([&] { return point; }, [&](engine::Vec2 v) { point = v; }, {4, 0}, 1.0f).ease(Ease::Linear);
    tween::to([&] { return colour; }, [&](engine::Color c) { colour = c; }, engine::Color::clear(), 1.0f)
        .ease(Ease::Linear);
    step(0.25f);
    EXPECT_EQ(point, (engine::Vec2{1, 7.5f}));
    EXPECT_EQ(colour, (engine::Color{0.75f, 0.75f, 0.75f, 0.75f}));
    step(0.75f);
    EXPECT_EQ(point, (engine::Vec2{4, 0}));
    EXPECT_EQ(colour, engine::Color::clear());
}

TEST_F(TweenTest, TweensCreatedDuringAnUpdateStartOnTheNextOne) {
    float second = 0.0f;
    int secondStarted = 0;
    tweenValue(10.0f, 0.5f).onComplete([&] {
        tween::to([&] { return second; }, [&](float v) { second = v; }, 10.0f, 1.0f)
            .ease(Ease::Linear)
            .onStart([&] { ++secondStarted; });
    });
    // The first tween ends in this step and its callback makes the second one in the middle of the
    // update. The new tween is counted as active at once but gets none of this step's time.
    step(0.5f);
    EXPECT_EQ(secondStarted, 0);
    EXPECT_EQ(second, 0.0f);
    EXPECT_EQ(manager.activeCount(), 1);
    step(0.5f);
    EXPECT_EQ(secondStarted, 1);
    EXPECT_EQ(second, 5.0f);
}

TEST_F(TweenTest, CallbacksMayKillTweensAheadBehindAndThemselves) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    auto make = [&](float& v) {
        return tween::to([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f).ease(Ease::Linear);
    };
    Tween first = make(a);
    Tween second = make(b);
    Tween third = make(c);
    int secondCompleted = 0;
    second.onComplete([&] { ++secondCompleted; });
    // The condition is met in the second step, when b reaches 5. By then first has moved to 5 and
    // third still holds 2.5 from the step before, so the expected numbers depend on tweens being
    // updated in the order they were made.
    second.onUpdate([&] {
        if (b < 5.0f) return;
        first.kill();   // already updated this frame
        third.kill();   // not yet updated this frame
        second.kill();  // itself
    });
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 5.0f);
    EXPECT_EQ(c, 2.5f) << "killed before its turn in the frame";
    EXPECT_EQ(secondCompleted, 0);
    EXPECT_EQ(manager.activeCount(), 0);
    step(1.0f);
    EXPECT_EQ(a + b + c, 12.5f);
}

TEST_F(TweenTest, ControlsFromATweensOwnCallbacksTakeEffectAfterItsStep) {
    int completed = 0;
    // The handle is declared before it is assigned so that the callback can capture it by
    // reference. When a step runs the callback, it finds the running tween there.
    Tween completing;
    completing = tweenValue(10.0f, 1.0f).onComplete([&] { ++completed; }).onUpdate([&] {
        if (value >= 5.0f) completing.complete();
    });
    step(0.25f, 2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(completing.isActive());

    value = 0.0f;
    Tween rewinding;
    rewinding = tweenValue(10.0f, 1.0f).onUpdate([&] {
        if (value >= 5.0f) rewinding.rewind();
    });
    step(0.25f, 2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(rewinding.isPlaying());

    value = 0.0f;
    Tween starting;
    // The kill is requested before the tween has first moved. An ordinary quarter step would leave
    // 2.5, so a result of 10 shows that the step does not overwrite the completed value.
    starting = tweenValue(10.0f, 1.0f).onStart([&] { starting.kill(true); });
    step(0.25f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TimeNeverRunsBackwards) {
    tweenValue(10.0f, 1.0f);
    step(0.5f);
    // Negative, NaN and infinite steps are all ignored. The infinite one does not push the tween
    // to its end either.
    step(-0.25f);
    step(std::numeric_limits<float>::quiet_NaN());
    step(std::numeric_limits<float>::infinity());
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, BadDurationsAndDelaysCountAsZero) {
    tweenValue(10.0f, -1.0f);
    step(0.0f);
    EXPECT_EQ(value, 10.0f);
    value = 0.0f;
    // Every ordered comparison with NaN is false, so a check for durations below zero alone would
    // not catch this one.
    tweenValue(10.0f, std::numeric_limits<float>::quiet_NaN()).delay(-3.0f);
    step(0.0f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, AHandleToAFinishedTweenIsInert) {
    Tween t = tweenValue(10.0f, 0.25f);
    step(0.25f);
    ASSERT_FALSE(t.isActive());
    // A rewind or restart that still had an effect would pull the value away from 10.
    t.pause().play().rewind().restart().ease(Ease::InQuad).delay(1.0f);
    t.kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(t.elapsed(), 0.0f);
    EXPECT_EQ(t.duration(), 0.0f);
    EXPECT_FALSE(Tween().isActive());
    EXPECT_TRUE(Tween() == Tween());
    EXPECT_FALSE(t == Tween(tweenValue(1.0f, 1.0f)));
}

TEST(TweenWithoutEngineTest, AFactoryLogsAnErrorAndReturnsAnEmptyHandle) {
    std::vector<std::string> errors;
    // The sink captures nothing and reaches the vector through the user pointer, so it must be
    // removed before the vector goes out of scope.
    engine::Log::setSink(
        [](engine::LogLevel level, std::string_view line, void* user) {
            if (level == engine::LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &errors);
    float value = 0.0f;
    Tween t = tween::to([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(tween::sequence().append(t).isActive());
    EXPECT_EQ(engine::killTweensOf(nullptr), 0);
    engine::Log::setSink(nullptr, nullptr);
    // This has to stop the test on failure, since the next line reads the first element. The sink
    // is already unset by then, so an early return leaves no pointer to a dead vector.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no engine is running"), std::string::npos) << errors[0];
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, AThrowingCallbackIsContainedAndTheTweenGoesOn) {
    int completed = 0;
    tweenValue(10.0f, 1.0f).onUpdate([] { throw std::runtime_error("broken hook"); }).onComplete([&] { ++completed; });
    float other = 0.0f;
    tween::to([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    // One step covers the whole duration, so the throw and the completion fall in the same update.
    step(1.0f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DurationCountsLoops) {
    Tween t = tweenValue(10.0f, 0.5f).loops(3);
    EXPECT_EQ(t.duration(), 1.5f);
    EXPECT_EQ(t.duration(false), 0.5f);
    t.loops(-1);
    EXPECT_TRUE(std::isinf(t.duration()));
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeOrWhenCompleted) {
    int calls = 0;
    // The returned handle is dropped at once and the call still comes, so a handle does not keep
    // its tween alive.
    tween::delayedCall(0.5f, [&] { ++calls; });
    step(0.25f);
    EXPECT_EQ(calls, 0);
    step(0.25f);
    EXPECT_EQ(calls, 1);
    step(1.0f);
    EXPECT_EQ(calls, 1);

    Tween early = tween::delayedCall(5.0f, [&] { ++calls; });
    // Completing makes the call immediately, without a step, whereas killing discards it: the
    // count stays at 2 even after ten more seconds.
    early.complete();
    EXPECT_EQ(calls, 2);
    Tween dropped = tween::delayedCall(5.0f, [&] { ++calls; });
    dropped.kill();
    step(10.0f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
