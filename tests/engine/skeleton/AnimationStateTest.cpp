/*
 * Checks how an animation state plays, queues, mixes and layers animations on numbered tracks and
 * writes them into a skeleton. The fixture's tests advance time in steps of 1/60 s, so expected
 * values are plain arithmetic on the keys in armData. On each step update moves the clocks and
 * fires completion callbacks, then apply poses the bones. The last test calls update alone,
 * because its state is destroyed from inside a callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonError.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A skeleton and its state, stepped like a game at 60 frames per second.
class AnimationStateTest : public ::testing::Test {
protected:
    // Skeleton and state share one data object, which apply insists on. Members initialise in
    // declaration order, so data must stay declared before the two built from it.
    AnimationStateTest() : data(skeleton_test::armData()), skeleton(data), state(data) {}

    // World transforms are derived once, after the last step, since tests read them when the loop
    // is done; local values such as rotation come straight from apply.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            state.update(kFrame);
            state.apply(skeleton);
        }
        skeleton.updateWorldTransform();
    }
    engine::Bone& bone(const char* name) { return *skeleton.findBone(name); }

    std::shared_ptr<const engine::SkeletonData> data;
    engine::Skeleton skeleton;
    engine::AnimationState state;
};

TEST_F(AnimationStateTest, LoopingWrapsAndOnceHoldsTheLastKey) {
    state.setAnimation(0, "swing", true);
    frames(75);  // 1.25 s into a 1 s loop
    EXPECT_NEAR(bone("arm").rotation, 22.5f, 1e-3f);
    EXPECT_NEAR(state.getCurrent(0)->animationTime(), 0.25f, 1e-5f);
    // 75 + 45 frames make 2 s. The loop's two ends are 0 and 90 degrees, so a time that fell just
    // short of the wrap would read near 90 and fail.
    frames(45);  // exactly two loops: back at the first key
    EXPECT_NEAR(bone("arm").rotation, 0.0f, 1e-3f);

    state.setAnimation(0, "swing", false);
    frames(30);
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-3f);
    frames(150);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 90.0f);
    EXPECT_TRUE(state.getCurrent(0)->isComplete());
    // The arm sits at (1, 0) and the hand one unit along it, so a quarter turn puts the hand at
    // (1, 1).
    EXPECT_NEAR(bone("hand").worldY(), 1.0f, 1e-5f) << "the pose reaches the children";
}

TEST_F(AnimationStateTest, OnCompleteFiresOncePerLoopOrOnceAtTheEnd) {
    int loops = 0, ends = 0;
    state.setAnimation(0, "lift", true)->onComplete = [&](engine::TrackEntry& e) {
        ++loops;
        EXPECT_EQ(e.animation().name(), "lift");
    };
    state.setAnimation(1, "swing", false)->onComplete = [&](engine::TrackEntry&) { ++ends; };
    frames(29);
    EXPECT_EQ(loops, 0);
    frames(1);  // 0.5 s
    EXPECT_EQ(loops, 1);
    frames(90);  // 2 s
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(ends, 1);
    frames(120);
    EXPECT_EQ(ends, 1) << "a held end is not completed again";
}

TEST_F(AnimationStateTest, HigherTrackOverridesOnlyWhatItKeys) {
    state.setAnimation(0, "swing", true);
    state.setAnimation(0, "lift", true);  // replaced before any frame: only lift plays on 0
    state.setAnimation(1, "point", true);
    // At time scale 0 the entry stays at time 0 but still takes part in apply, so it keeps writing
    // y = 0.
    state.setAnimation(2, "lift", false)->timeScale = 0;  // paused at its first key
    frames(15);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 45.0f) << "track 1 rotates";
    // At 0.25 s lift on track 0 would give y = 0.5, so reading 0 shows that the higher track had
    // the last word.
    EXPECT_NEAR(bone("arm").y, 0.0f, 1e-6f) << "track 2 keys the lift at 0 and wins over track 0";

    state.clearTrack(2);
    frames(1);
    // Track 0 kept running underneath: 16 frames are 16/60 s of a 0.5 s rise, about 0.533.
    EXPECT_NEAR(bone("arm").y, 0.5f * 16 / 15, 1e-4f) << "track 0 shows through once track 2 is gone";
    state.clearTrack(1);
    frames(1);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 45.0f) << "clearing a track leaves its pose: lift keys no rotation";
}

TEST_F(AnimationStateTest, UnknownAnimationIsACatchableErrorNamingIt) {
    state.setAnimation(0, "swing", true);
    try {
        state.setAnimation(0, "fire_02", true);
        FAIL() << "no error";
    } catch (const engine::SkeletonError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("'fire_02'"), std::string::npos) << message;
        EXPECT_NE(message.find("'Arm'"), std::string::npos) << message;
    }
    EXPECT_EQ(state.getCurrent(0)->animation().name(), "swing") << "the failed call changed nothing";
    EXPECT_THROW(state.addAnimation(0, "nope", false), std::runtime_error);
    EXPECT_THROW(state.animationDuration("nope"), engine::SkeletonError);
    EXPECT_EQ(state.findAnimation("nope"), nullptr);
    EXPECT_FLOAT_EQ(state.animationDuration("lift"), 0.5f);

    EXPECT_THROW(state.setAnimation(-1, "swing", true), engine::SkeletonError);
    EXPECT_THROW(state.setAnimation(engine::AnimationState::kMaxTracks, "swing", true), engine::SkeletonError);
    EXPECT_EQ(state.getCurrent(-1), nullptr);
    EXPECT_EQ(state.getCurrent(7), nullptr);

    // armData builds a new object at each call, so apply has to compare the data's identity, not
    // its content.
    engine::Skeleton other(skeleton_test::armData());  // equal content, other data
    EXPECT_THROW(state.apply(other), engine::SkeletonError);
}

TEST_F(AnimationStateTest, ReplacedAnimationsLeaveTheirPropertiesAtSetupButGameValuesStay) {
    bone("free").rotation = 33;  // set by game code, keyed by no animation
    state.setAnimation(0, "lift", false);
    state.setAnimation(1, "point", false);
    frames(60);
    EXPECT_FLOAT_EQ(bone("arm").y, 1.0f);

    // Swing keys rotation but not y, so nothing drives y any more. After one frame swing alone
    // would put the arm at 1.5 degrees; reading 45 shows track 1 still on top.
    state.setAnimation(0, "swing", false);
    frames(1);
    EXPECT_FLOAT_EQ(bone("arm").y, 0.0f) << "lift's translation returns to setup when lift is replaced";
    EXPECT_FLOAT_EQ(bone("arm").rotation, 45.0f) << "track 1 still points";
    EXPECT_FLOAT_EQ(bone("free").rotation, 33.0f);

    state.clearTracks();
    frames(1);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 45.0f) << "clearing leaves the pose as it is";
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousEnds) {
    state.setAnimation(0, "lift", false);
    const auto swing = state.addAnimation(0, "swing", false);
    frames(30);  // lift ends exactly now
    EXPECT_EQ(state.getCurrent(0), swing);
    frames(30);
    EXPECT_NEAR(swing->trackTime(), 0.5, 1e-5);
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bone("arm").y, 0.0f) << "lift's translation went back to setup";

    // Behind a looping entry the next one waits for the end of the loop it is in.
    state.setAnimation(0, "lift", true);
    // Frame 40 is 0.67 s, inside the loop that ends at 1 s. The switch is therefore due at frame
    // 60: 19 more are one too few.
    frames(40);  // into the second loop
    const auto point = state.addAnimation(0, "point", true);
    frames(19);
    EXPECT_EQ(state.getCurrent(0)->animation().name(), "lift");
    frames(1);
    EXPECT_EQ(state.getCurrent(0), point);

    // A positive delay counts from the start of the previous entry; on an empty track it holds the
    // first pose that long.
    state.clearTracks();
    const auto delayed = state.addAnimation(1, "swing", false, 0.5f);
    frames(30);
    EXPECT_NEAR(delayed->trackTime(), 0.0, 1e-6);
    frames(30);
    EXPECT_NEAR(delayed->trackTime(), 0.5, 1e-5);
}

TEST_F(AnimationStateTest, CrossfadeBlendsOverTheMixDuration) {
    state.setAnimation(0, "point", true);
    frames(1);
    const auto swing = state.setAnimation(0, "swing", false);  // swing starts at 0 degrees
    // Set after setAnimation returns but before the next update, which is early enough for the mix
    // to use it.
    swing->mixDuration = 0.5f;
    frames(15);  // halfway through the mix, swing at 22.5 degrees
    EXPECT_NEAR(bone("arm").rotation, 0.5f * 45.0f + 0.5f * 22.5f, 1e-2f);
    frames(15);
    EXPECT_NEAR(bone("arm").rotation, 45.0f, 1e-2f) << "the mix is over: swing alone";
    frames(1);
    EXPECT_EQ(swing->mixingFrom(), nullptr);

    state.setAnimation(0, "lift", false)->mixDuration = 0.5f;  // lift keys no rotation
    // The outgoing swing keeps advancing while it fades, 31 frames before plus 15 now. Lift has no
    // rotation key to blend with, so half of 69 and half of the setup's 0 give 34.5.
    frames(15);  // halfway, swing at 46 / 60 s: 69 degrees
    EXPECT_NEAR(bone("arm").rotation, 0.5f * 69.0f, 1e-2f) << "fading out towards the setup pose";
    EXPECT_NEAR(bone("arm").y, 0.5f * 0.5f, 1e-3f) << "fading lift's 0.5 in from the setup pose";
    frames(30);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 0.0f);
}

TEST_F(AnimationStateTest, CallbacksMaySetAnimationsAndClearThemselves) {
    // Play once, then go back to the idle loop: what the boss does after firing.
    int fired = 0;
    state.setAnimation(0, "lift", false)->onComplete = [&](engine::TrackEntry& e) {
        ++fired;
        // Clears the member this lambda was called from, then goes on using its captures, so the
        // state must run the callable from somewhere that outlives the assignment.
        e.onComplete = nullptr;
        state.setAnimation(0, "point", true);
    };
    frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(state.getCurrent(0)->animation().name(), "point");
    frames(1);
    EXPECT_FLOAT_EQ(bone("arm").rotation, 45.0f);
    EXPECT_FLOAT_EQ(bone("arm").y, 0.0f);
}

TEST(AnimationStateLifetime, ACallbackMayDestroyTheState) {
    auto data = skeleton_test::armData();
    auto state = std::make_unique<engine::AnimationState>(data);
    int calls = 0;
    state->setAnimation(0, "lift", true)->onComplete = [&](engine::TrackEntry&) {
        ++calls;
        state.reset();
    };
    state->setAnimation(1, "lift", true)->onComplete = [&](engine::TrackEntry&) { ++calls; };
    // 0.6 s passes the end of lift on both tracks. The first callback destroys the state in the
    // middle of update, which then has to stop without touching its members or calling the second
    // one.
    state->update(0.6f);
    EXPECT_EQ(calls, 1) << "nothing more is reported by a state that is gone";
    EXPECT_EQ(state, nullptr);
}

}  // namespace
