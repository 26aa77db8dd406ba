/*
 * Samples animations at chosen times and checks what they write into bones and slots. Small
 * skeletons are built in place and an animation is applied directly at a given time, without an
 * AnimationState keeping the clock. The checks read local bone values and slot state, so no world
 * update is needed. The last test switches attachments by name with no animation involved.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonError.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using engine::Color;
using engine::Curve;

/// Samples a 0 -> 100 degree rotation of one second, shaped by `curve`, at `time`.
float rotationAt(const Curve& curve, float time) {
    engine::SkeletonBuilder b("Curves");
    // A setup angle other than 0 exposes keys that replace the setup rotation instead of adding to
    // it: at the first key the bone must read 10, which makes the result 0.
    b.bone("root", "", {.rotation = 10});
    // The curve sits on the first key because it shapes the stretch from its own key to the next;
    // the last key needs none.
    b.animation("turn").rotate("root", {{0, 0, curve}, {1, 100}});
    engine::Skeleton skeleton(b.build());
    skeleton.data().animation("turn").apply(skeleton, time);
    return skeleton.findBone("root")->rotation - 10;  // keys add to the setup rotation
}

TEST(SkeletonTimeline, CurvesShapeTheSegmentFromTheirKey) {
    struct Case {
        const char* name;
        Curve curve;
        float time;
        // In degrees, which here equal percent of the segment. Values under 0 or over 100 are
        // valid, since a bezier's y may leave the range that its x must keep.
        float expected;
    };
    // Bezier references computed independently by bisection on the curve's x.
    const Case cases[] = {
        {"linear start", Curve::Linear, 0.0f, 0.0f},
        {"linear quarter", Curve::Linear, 0.25f, 25.0f},
        {"linear end", Curve::Linear, 1.0f, 100.0f},
        {"stepped holds", Curve::Stepped, 0.0f, 0.0f},
        {"stepped just before the next key", Curve::Stepped, 0.999f, 0.0f},
        {"stepped at the next key", Curve::Stepped, 1.0f, 100.0f},
        {"ease 0.1", Curve::bezier(0.25f, 0.1f, 0.25f, 1), 0.1f, 9.4796f},
        {"ease 0.5", Curve::bezier(0.25f, 0.1f, 0.25f, 1), 0.5f, 80.2403f},
        {"ease 0.9", Curve::bezier(0.25f, 0.1f, 0.25f, 1), 0.9f, 99.4316f},
        {"ease-in 0.25", Curve::bezier(0.42f, 0, 1, 1), 0.25f, 9.3465f},
        {"ease-in 0.75", Curve::bezier(0.42f, 0, 1, 1), 0.75f, 62.1862f},
        {"overshoot below", Curve::bezier(0.5f, -0.5f, 0.5f, 1.5f), 0.1f, -7.0756f},
        {"overshoot above", Curve::bezier(0.5f, -0.5f, 0.5f, 1.5f), 0.9f, 107.0756f},
        {"straight bezier is linear", Curve::bezier(0, 0, 1, 1), 0.3f, 30.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(rotationAt(c.curve, c.time), c.expected, 2e-3f) << c.name;
}

TEST(SkeletonTimeline, BoneKeysAreRelativeToTheSetupPose) {
    engine::SkeletonBuilder b("Relative");
    b.bone("root", "", {.x = 1, .y = 2, .rotation = 30, .scaleX = 2, .scaleY = 3});
    b.animation("pose")
        .rotate("root", {{0.5f, 15}})
        .translate("root", {{0.5f, 0.5f, -1}})
        .scale("root", {{0.5f, 1.5f, 0.5f}});
    engine::Skeleton skeleton(b.build());
    const engine::Animation& pose = skeleton.data().animation("pose");
    const engine::Bone& bone = *skeleton.findBone("root");

    pose.apply(skeleton, 0.25f);  // before the first key: the setup values
    EXPECT_FLOAT_EQ(bone.rotation, 30);
    EXPECT_FLOAT_EQ(bone.x, 1);
    EXPECT_FLOAT_EQ(bone.scaleY, 3);

    pose.apply(skeleton, 2.0f);  // after the last key: held
    // Rotation and translation keys add, 30 + 15 and 1 + 0.5, whereas scale keys multiply: 2 * 1.5
    // = 3 and 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(bone.rotation, 45);
    EXPECT_FLOAT_EQ(bone.x, 1.5f);
    EXPECT_FLOAT_EQ(bone.y, 1);
    EXPECT_FLOAT_EQ(bone.scaleX, 3);
    EXPECT_FLOAT_EQ(bone.scaleY, 1.5f);
}

TEST(SkeletonTimeline, SlotColourAndAttachmentKeys) {
    engine::SkeletonBuilder b("Slots");
    b.bone("root");
    b.slot("Eye", "root", skeleton_test::square(Color::white()), {}, Color{1, 1, 1, 0.5f});
    b.attachment("Eye", "EyeShut", skeleton_test::square(Color::black()));
    b.animation("wink")
        .color("Eye", {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 0}}})
        .attachment("Eye", {{0.5f, "EyeShut"}, {0.8f, ""}});
    engine::Skeleton skeleton(b.build());
    const engine::Animation& wink = skeleton.data().animation("wink");
    engine::Slot& eye = *skeleton.findSlot("Eye");

    wink.apply(skeleton, 0.25f);
    EXPECT_FLOAT_EQ(eye.color.r, 0.75f);
    EXPECT_FLOAT_EQ(eye.color.b, 0.25f);
    // Colour keys replace the setup colour. A quarter of the way from 1 to 0 is 0.75; multiplied
    // by the setup alpha of 0.5 it would be 0.375.
    EXPECT_FLOAT_EQ(eye.color.a, 0.75f);
    ASSERT_NE(eye.attachment(), nullptr);
    EXPECT_EQ(eye.attachment()->name(), "Eye") << "before the first attachment key: the setup attachment";

    // Attachment keys switch at their time without blending: the one at 0.5 s holds until 0.8 s.
    wink.apply(skeleton, 0.6f);
    ASSERT_NE(eye.attachment(), nullptr);
    EXPECT_EQ(eye.attachment()->name(), "EyeShut");
    wink.apply(skeleton, 0.9f);
    EXPECT_EQ(eye.attachment(), nullptr) << "an empty name hides the slot";

    // Restores colour and attachment together: the alpha of 0.5 and the attachment that the last
    // key had hidden.
    skeleton.setSlotsToSetupPose();
    EXPECT_FLOAT_EQ(eye.color.a, 0.5f);
    ASSERT_NE(eye.attachment(), nullptr);
    EXPECT_EQ(eye.attachment()->name(), "Eye");
}

TEST(SkeletonTimeline, SlotsShowAndHideAttachmentsByName) {
    engine::SkeletonBuilder b("Slots");
    b.bone("root");
    b.slot("Eye", "root", skeleton_test::square(Color::white()));
    b.attachment("Eye", "EyeShut", skeleton_test::square(Color::black()));
    // Declares the slot with nothing to show; the attachment added next stays hidden until it is
    // set by name.
    b.emptySlot("Glow", "root");
    b.attachment("Glow", "Glow", skeleton_test::square(Color::white()));
    engine::Skeleton skeleton(b.build());
    engine::Slot& eye = *skeleton.findSlot("Eye");

    EXPECT_EQ(skeleton.findSlot("Glow")->attachment(), nullptr) << "an empty slot shows nothing at setup";
    eye.setAttachment(nullptr);
    EXPECT_EQ(eye.attachment(), nullptr);
    eye.setAttachment("EyeShut");
    ASSERT_NE(eye.attachment(), nullptr);
    EXPECT_EQ(eye.attachment()->name(), "EyeShut");
    skeleton.setAttachment("Glow", "Glow");
    EXPECT_NE(skeleton.findSlot("Glow")->attachment(), nullptr);

    EXPECT_THROW(eye.setAttachment("Nope"), engine::SkeletonError);
    // The name has to be resolved before the slot changes, or the failed call could leave the slot
    // empty.
    EXPECT_EQ(eye.attachment()->name(), "EyeShut") << "a failed change keeps what was shown";
    EXPECT_THROW(skeleton.setAttachment("Nope", "Eye"), engine::SkeletonError);
}

}  // namespace
