/*
 * Tests sequences, which place tweens, intervals, callbacks and other sequences on one timeline
 * and play them as a unit. Each test builds a timeline on the fixture's floats, moves time by hand
 * with step() and compares the values and a log of callback names. Children are driven by their
 * sequence rather than by the manager, so pausing, killing or completing is mostly checked through
 * the parent. Step sizes are binary fractions, which is why exact float comparison works.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace tween = engine::tween;

class SequenceTest : public tween_testing::TweenFixture {
protected:
    // Captures v by reference, so the float must outlive the tween. With linear easing, 0 to 10 in
    // one second reads as 2.5 at 0.25 s.
    static Tween make(float& v, float end, float duration) {
        return tween::to([&v] { return v; }, [&v](float x) { v = x; }, end, duration).ease(Ease::Linear);
    }
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

struct Probe : engine::Component {
    float alpha = 1.0f;
};

TEST_F(SequenceTest, AppendJoinIntervalsAndCallbacksPlayInTimeOrder) {
    // Timeline: a runs 0 to 1 and b 0 to 0.5, the gap lasts until 1.5, the callback sits at 1.5
    // and c runs 1.5 to 2.5.
    Sequence s = tween::sequence()
                     .append(make(a, 10, 1).onStart(note("a start")))
                     .join(make(b, 10, 0.5f).onComplete(note("b done")))
                     .appendInterval(0.5f)
                     .appendCallback(note("callback"))
                     .append(make(c, 10, 1).onStart(note("c start")))
                     .onComplete(note("done"));
    EXPECT_EQ(s.duration(), 2.5f);
    step(0.25f);
    EXPECT_EQ(a, 2.5f);
    EXPECT_EQ(b, 5.0f);
    step(0.25f);
    EXPECT_EQ(b, 10.0f);
    // Time is now 1.25, inside the gap, so a is done and c must be untouched.
    step(0.75f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(log, (Log{"a start", "b done"})) << "nothing of c before its place";
    step(0.25f);
    step(1.0f);
    EXPECT_EQ(c, 10.0f);
    EXPECT_EQ(log, (Log{"a start", "b done", "callback", "c start", "done"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, InsertAndPrependPlaceItemsAtAbsoluteTimes) {
    // First a covers 0 to 1 and b 0.5 to 1.5; prepending shifts both by one second. At 1.75 a is
    // three quarters through and b one quarter.
    Sequence s = tween::sequence().append(make(a, 10, 1)).insert(0.5f, make(b, 10, 1)).prependInterval(1.0f);
    EXPECT_EQ(s.duration(), 2.5f);
    step(1.0f);
    EXPECT_EQ(a, 0.0f);
    step(0.75f);
    EXPECT_EQ(a, 7.5f);
    EXPECT_EQ(b, 2.5f);
}

struct PassCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::string> expected;
    // Value of a after the last pass: a yoyo with two passes finishes back at 0.
    float endValue;
};

TEST_F(SequenceTest, ABigStepFiresEveryCallbackOncePerPassInTimeOrder) {
    // The callbacks sit at w 0, x 0.2, y 0.6 and z 1 but are added in another order, so the log
    // shows sorting by time. A yoyo's backward pass fires them in reverse.
    const PassCase cases[] = {
        {"once", 1, LoopType::Restart, {"w", "x", "y", "z", "done"}, 10.0f},
        {"restart x3", 3, LoopType::Restart, {"w", "x", "y", "z", "w", "x", "y", "z", "w", "x", "y", "z", "done"}, 10.0f},
        {"yoyo x2", 2, LoopType::Yoyo, {"w", "x", "y", "z", "z", "y", "x", "w", "done"}, 0.0f},
    };
    for (const auto& pass : cases) {
        a = 0.0f;
        log.clear();
        tween::sequence()
            .append(make(a, 10, 1))
            .insertCallback(0.6f, note("y"))
            .insertCallback(0.2f, note("x"))
            .appendCallback(note("z"))
            .insertCallback(0.0f, note("w"))
            .loops(pass.loops, pass.type)
            .onComplete(note("done"));
        // One step far beyond the end must still run each pass in full instead of jumping to the
        // final state.
        step(100.0f);
        EXPECT_EQ(log, pass.expected) << pass.name;
        EXPECT_EQ(a, pass.endValue) << pass.name;
    }
}

TEST_F(SequenceTest, ACallbackFiresWhenTimeReachesIt) {
    tween::sequence().insertCallback(0.5f, note("half")).appendInterval(1.0f);
    step(0.25f);
    EXPECT_TRUE(log.empty());
    // Lands exactly on 0.5, so reaching the time is enough; passing it is not required.
    step(0.25f);
    EXPECT_EQ(log, (Log{"half"}));
    step(0.25f, 4);
    EXPECT_EQ(log, (Log{"half"}));
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = tween::sequence().append(make(b, 10, 1)).appendCallback(note("inner end")).onComplete(
        note("inner complete"));
    Sequence outer = tween::sequence().append(make(a, 10, 1)).append(inner).append(make(c, 10, 1)).onComplete(
        note("outer complete"));
    EXPECT_EQ(outer.duration(), 3.0f);
    // Only outer counts as active, because appending hands the inner sequence over to it.
    EXPECT_EQ(manager.activeCount(), 1);
    step(1.5f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 5.0f);
    EXPECT_TRUE(log.empty());
    // Time 2.0 is the end of inner: its last callback comes before its own completion, and outer
    // goes on.
    step(0.5f);
    EXPECT_EQ(log, (Log{"inner end", "inner complete"}));
    step(1.0f);
    EXPECT_EQ(c, 10.0f);
    EXPECT_EQ(log, (Log{"inner end", "inner complete", "outer complete"}));
    EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeftTheValue) {
    // Both tweens drive the same float. The second must read its start when its turn comes, giving
    // 5 to 10 and so 7.5 at 1.5 s; read at creation, the start would be 0.
    Sequence s = tween::sequence().append(make(a, 5, 1)).append(make(a, 10, 1));
    step(1.5f);
    EXPECT_EQ(a, 7.5f);
    // Children are undone last to first: the second puts back 5, then the first puts back 0. The
    // other order would leave 5.
    s.rewind();
    EXPECT_EQ(a, 0.0f) << "rewinding restores the first tween's start last";
    s.play();
    step(0.5f);
    EXPECT_EQ(a, 2.5f);
    step(1.5f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, RestartLoopsResetTheChildrenEachPass) {
    tween::sequence().append(make(a, 5, 1)).append(make(a, 10, 1)).loops(2);
    // Half a second into the second pass. The first tween starts from 0 again, giving 2.5.
    step(2.5f);
    EXPECT_EQ(a, 2.5f);
    step(1.0f);
    EXPECT_EQ(a, 7.5f);
}

TEST_F(SequenceTest, AChildsDelayAndLoopsArePartOfItsPlace) {
    // The child's place is 0.5 of delay plus two passes of one second, so the callback lands at
    // 2.5.
    Sequence s = tween::sequence().append(make(a, 10, 1).delay(0.5f).loops(2, LoopType::Yoyo)).appendCallback(
        note("after"));
    EXPECT_EQ(s.duration(), 2.5f);
    step(0.5f);
    EXPECT_EQ(a, 0.0f);
    step(0.5f);
    EXPECT_EQ(a, 5.0f);
    // Time 2.0 is halfway through the backward pass, so a is at 5 again.
    step(1.0f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_TRUE(log.empty());
    step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(log, (Log{"after"}));
}

TEST_F(SequenceTest, ASequenceDelayComesBeforeItsFirstItem) {
    tween::sequence().appendCallback(note("start")).append(make(a, 10, 1)).delay(0.5f);
    step(0.25f);
    EXPECT_TRUE(log.empty());
    // At 0.75, with 0.5 spent on the delay, the sequence itself has played 0.25.
    step(0.5f);
    EXPECT_EQ(log, (Log{"start"}));
    EXPECT_EQ(a, 2.5f);
}

TEST_F(SequenceTest, ASequencesEaseShapesItsOwnTime) {
    // The ease bends the clock of the whole sequence. At 0.25 s its time is 0.0625, so a is 0.625;
    // the callback at 0.25 is reached after 0.5 s.
    tween::sequence().append(make(a, 10, 1)).insertCallback(0.25f, note("quarter")).ease(Ease::InQuad);
    step(0.25f);
    EXPECT_EQ(a, 0.625f);
    EXPECT_TRUE(log.empty()) << "sequence time is only at 1/16";
    step(0.25f);
    EXPECT_EQ(a, 2.5f);
    EXPECT_EQ(log, (Log{"quarter"}));
}

TEST_F(SequenceTest, ASequenceWithATargetDiesSilentlyWithIt) {
    // An optional lets the test destroy the target at a chosen moment.
    std::optional<Probe> probe;
    probe.emplace();
    Sequence s = tween::sequence()
                     .append(make(a, 10, 1))
                     .appendCallback(note("callback"))
                     .target(&*probe)
                     .onKill(note("kill"));
    step(0.5f);
    probe.reset();
    step(1.0f);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(a, 5.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildrenWithoutTheirCallbacks) {
    // Neither of the child's callbacks may run; only the sequence's own onKill is logged.
    Tween child = make(a, 10, 1).onComplete(note("child complete")).onKill(note("child kill"));
    Sequence s = tween::sequence().append(child).appendCallback(note("callback")).onKill(note("sequence kill"));
    step(0.5f);
    s.kill();
    EXPECT_FALSE(child.isActive());
    step(1.0f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(log, (Log{"sequence kill"}));
}

TEST_F(SequenceTest, CompletingASequenceJumpsToTheEndAndSkipsItsInnerCallbacks) {
    Sequence s = tween::sequence()
                     .append(make(a, 10, 1))
                     .appendCallback(note("inner"))
                     .append(make(b, 10, 1))
                     .onComplete(note("complete"));
    step(0.5f);
    // Jumps from 0.5 to the end of the timeline: both tweens take their end values, but the
    // callback passed over stays silent.
    s.complete();
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(log, (Log{"complete"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRestOfThePass) {
    // Declared before it is assigned, so that the callback can capture the handle by reference and
    // find the finished sequence in it when it runs.
    Sequence s;
    s = tween::sequence()
            .insertCallback(0.25f, note("first"))
            .insertCallback(0.5f, [this, &s] {
                log.push_back("killer");
                s.kill();
            })
            .insertCallback(0.75f, note("never"))
            .onComplete(note("never complete"));
    // All three callbacks lie within this one step, so the kill has to be noticed in the middle of
    // an update.
    step(10.0f);
    EXPECT_EQ(log, (Log{"first", "killer"}));
}

TEST_F(SequenceTest, ATweenInASequenceFollowsTheSequenceNotItsOwnControls) {
    Tween child = make(a, 10, 1);
    Tween other = make(b, 10, 1);
    Sequence s = tween::sequence().append(child).join(other);
    EXPECT_EQ(manager.activeCount(), 1);
    // Has no effect on a child, whose time comes from the sequence.
    child.pause();
    step(0.25f);
    EXPECT_EQ(a, 2.5f);
    s.pause();
    step(0.25f);
    EXPECT_EQ(a, 2.5f);
    s.play();
    other.kill();  // stops only that child
    step(0.25f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 2.5f);
    EXPECT_TRUE(s.isActive());
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesJustStopsApplying) {
    std::optional<Probe> probe;
    probe.emplace();
    Probe* p = &*probe;
    int writes = 0;
    tween::sequence()
        .append(tween::to([p] { return p->alpha; },
                          [p, &writes](float v) {
                              ++writes;
                              p->alpha = v;
                          },
                          0.0f, 1.0f, p))
        .join(make(a, 10, 1))
        .appendCallback(note("end"));
    step(0.25f);
    const int writesBefore = writes;
    EXPECT_GT(writesBefore, 0);
    // The pointer p dangles from here on, so neither accessor may run again. The unchanged write
    // count checks the setter.
    probe.reset();
    step(0.25f, 4);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(log, (Log{"end"}));
}

TEST_F(SequenceTest, RefusesEditsThatWouldBreakItsTimeline) {
    Sequence started = tween::sequence().append(make(a, 10, 1));
    step(0.25f);
    Tween late = make(b, 10, 1);
    // A sequence that has begun to play refuses additions, so the duration stays 1 and late keeps
    // running under the manager.
    started.append(late).appendInterval(5.0f).appendCallback(note("late"));
    EXPECT_EQ(started.duration(), 1.0f);
    step(0.25f);
    EXPECT_EQ(b, 2.5f) << "a refused tween goes on playing by itself";

    Sequence self = tween::sequence();
    self.append(self);
    EXPECT_EQ(self.duration(), 0.0f);

    Sequence outer = tween::sequence();
    Sequence inner = tween::sequence().appendInterval(1.0f);
    outer.append(inner);
    // Would make the two contain each other. It is refused, as is appending a sequence to itself.
    inner.append(outer);
    EXPECT_EQ(outer.duration(), 1.0f);

    Tween owned = make(c, 10, 1);
    Sequence first = tween::sequence().append(owned);
    // A tween belongs to one sequence only, so the second append is refused and that sequence
    // stays empty.
    Sequence second = tween::sequence().append(owned);
    EXPECT_EQ(first.duration(), 1.0f);
    EXPECT_EQ(second.duration(), 0.0f);

    Sequence takesStarted = tween::sequence().append(late);
    EXPECT_EQ(takesStarted.duration(), 0.0f);
}

TEST_F(SequenceTest, AnEndlessChildPlaysOnce) {
    // An endless child would give the timeline no end, so it counts as a single pass here.
    Sequence s = tween::sequence().append(make(a, 10, 1).loops(-1, LoopType::Yoyo));
    EXPECT_EQ(s.duration(), 1.0f);
    step(1.0f);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(a, 10.0f);
}

}  // namespace
