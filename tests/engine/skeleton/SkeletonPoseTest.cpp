/*
 * Checks how a skeleton turns local bone values into world ones and how the builder rejects faulty
 * input. Poses come from small bone chains whose results can be worked out by hand; local edits
 * reach the world values through updateWorldTransform, and engineWorldPosition then carries them
 * through a game object's transform. The builder tests expect a SkeletonError from the faulty call
 * itself, and the table of cases also matches part of its message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonError.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::SkeletonBuilder;
using engine::SkeletonError;

TEST(SkeletonPose, ParentRotationAndScalePropagateToChildren) {
    SkeletonBuilder b("Tree");
    b.bone("root", "", {.x = 1, .y = 2, .rotation = 90, .scaleX = 2, .scaleY = 2});
    b.bone("arm", "root", {.x = 1});
    // Parent scale applies to the offset: 0.5 along the arm is 1 in the world, upwards, so the
    // hand lands at (1, 5). Its own x scale of 0.5 times the inherited 2 gives 1, while y keeps
    // the 2.
    b.bone("hand", "arm", {.x = 0.5f, .rotation = -90, .scaleX = 0.5f});
    // An empty parent name starts a second root, here with unequal axes. The child turned by 90
    // degrees takes its x scale from the parent's y and its y scale from the parent's x, hence 1
    // and 2.
    b.bone("squash", "", {.scaleX = 2, .scaleY = 1});
    b.bone("turned", "squash", {.x = 1, .rotation = 90});
    // No updateWorldTransform follows, so the constructor itself has to leave valid world values.
    engine::Skeleton skeleton(b.build());

    struct Expected {
        const char* bone;
        float x, y, rotation, scaleX, scaleY;
    };
    const Expected table[] = {
        {"root", 1, 2, 90, 2, 2},
        {"arm", 1, 4, 90, 2, 2},     // (1, 0) turned a quarter and doubled
        {"hand", 1, 5, 0, 1, 2},     // the hand's -90 undoes the root's 90
        {"squash", 0, 0, 0, 2, 1},
        {"turned", 2, 0, 90, 1, 2},  // its x axis points along the unstretched parent y
    };
    for (const Expected& e : table) {
        const engine::Bone* bone = skeleton.findBone(e.bone);
        ASSERT_NE(bone, nullptr) << e.bone;
        EXPECT_NEAR(bone->worldX(), e.x, 1e-5f) << e.bone;
        EXPECT_NEAR(bone->worldY(), e.y, 1e-5f) << e.bone;
        EXPECT_NEAR(bone->worldRotation(), e.rotation, 1e-4f) << e.bone;
        EXPECT_NEAR(bone->worldScaleX(), e.scaleX, 1e-5f) << e.bone;
        EXPECT_NEAR(bone->worldScaleY(), e.scaleY, 1e-5f) << e.bone;
    }
}

TEST(SkeletonPose, LocalChangesTakeEffectOnUpdateAndSetupPoseRestores) {
    engine::Skeleton skeleton(skeleton_test::armData());
    engine::Bone& arm = *skeleton.findBone("arm");
    const engine::Bone& hand = *skeleton.findBone("hand");
    EXPECT_NEAR(hand.worldX(), 2, 1e-6f);

    arm.rotation = 90;
    EXPECT_NEAR(hand.worldX(), 2, 1e-6f) << "world values wait for updateWorldTransform";
    skeleton.updateWorldTransform();
    EXPECT_NEAR(hand.worldX(), 1, 1e-6f);
    EXPECT_NEAR(hand.worldY(), 1, 1e-6f);

    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    EXPECT_EQ(arm.rotation, 0);
    EXPECT_NEAR(hand.worldX(), 2, 1e-6f);
    EXPECT_NEAR(hand.worldY(), 0, 1e-6f);
}

class SkeletonBoneInEngineWorld : public testing_support::EngineTest {};

TEST_F(SkeletonBoneInEngineWorld, PositionAndRotationFollowTheObjectTransform) {
    engine::Skeleton skeleton(skeleton_test::armData());
    auto& object = engine::GameObject::create("Cannon");
    object.transform().setPosition({10, 0});
    object.transform().setRotation(180);
    object.transform().setLocalScale({2, 2});
    skeleton.findBone("arm")->rotation = 90;
    skeleton.updateWorldTransform();
    const engine::Bone& hand = *skeleton.findBone("hand");  // skeleton space (1, 1), pointing up
    // Scale, then rotation, then position: (1, 1) doubles to (2, 2), a half turn makes it (-2,
    // -2), and adding (10, 0) gives (8, -2).
    const engine::Vec2 p = hand.engineWorldPosition(object.transform());
    EXPECT_NEAR(p.x, 8, 1e-5f);
    EXPECT_NEAR(p.y, -2, 1e-5f);
    // 90 + 180 = 270 degrees, reported as the equal angle -90.
    EXPECT_NEAR(hand.engineWorldRotation(object.transform()), -90, 1e-4f);
}

TEST(SkeletonPose, LookupsByNameAndSlotsOnTheirBones) {
    engine::Skeleton skeleton(skeleton_test::armData());
    EXPECT_EQ(skeleton.findBone("nope"), nullptr);
    EXPECT_EQ(skeleton.findSlot("nope"), nullptr);
    ASSERT_NE(skeleton.findSlot("Hand"), nullptr);
    EXPECT_EQ(&skeleton.findSlot("Hand")->bone(), skeleton.findBone("hand"));
    // ASSERT, because the two lines below index the list. The slots are expected in the order
    // armData declares them.
    ASSERT_EQ(skeleton.drawOrder().size(), 2u);
    EXPECT_EQ(skeleton.drawOrder()[0]->name(), "Body");
    EXPECT_EQ(skeleton.drawOrder()[1]->name(), "Hand");
}

TEST(SkeletonBuilderErrors, NameWhatIsWrong) {
    const auto sprite = skeleton_test::square(engine::Color::white());
    struct Case {
        const char* what;
        // Runs against a builder that already holds the bone 'root' and the slot 'Body', which is
        // what the duplicate cases collide with.
        std::function<void(SkeletonBuilder&)> build;
        const char* messagePart;
    };
    const Case cases[] = {
        {"unknown parent", [](SkeletonBuilder& b) { b.bone("arm", "rot"); }, "'rot'"},
        {"duplicate bone", [](SkeletonBuilder& b) { b.bone("root"); }, "already has a bone 'root'"},
        {"non-finite setup", [](SkeletonBuilder& b) { b.bone("bad", "root", {.x = NAN}); }, "not finite"},
        {"slot on unknown bone", [&](SkeletonBuilder& b) { b.slot("S", "nobone", sprite); }, "'nobone'"},
        {"duplicate slot", [&](SkeletonBuilder& b) { b.slot("Body", "root", sprite); }, "already has a slot 'Body'"},
        {"no sprite and no size", [](SkeletonBuilder& b) { b.slot("S", "root", nullptr); }, "no size"},
        {"unknown setup attachment", [](SkeletonBuilder& b) { b.setupAttachment("Body", "x"); }, "no attachment 'x'"},
        {"timeline of unknown bone", [](SkeletonBuilder& b) { b.animation("a").rotate("tail", {{0, 1}}); }, "'tail'"},
        {"no keys", [](SkeletonBuilder& b) { b.animation("a").rotate("root", {}); }, "no keys"},
        {"times not increasing",
         [](SkeletonBuilder& b) { b.animation("a").translate("root", {{0.5f, 0, 0}, {0.5f, 1, 1}}); }, "increase"},
        {"negative time", [](SkeletonBuilder& b) { b.animation("a").scale("root", {{-1, 1, 1}}); }, "not negative"},
        {"bezier x outside 0..1",
         [](SkeletonBuilder& b) {
             // The curve is filled in directly instead of through Curve::bezier, so that
             // function's range check is not what catches it; 1.5 is the x of the first control
             // point.
             b.animation("a").rotate("root", {{0, 0, {engine::Curve::Kind::Bezier, 1.5f, 0, 0.5f, 1}}, {1, 1}});
         },
         "within 0..1"},
        {"twice the same timeline",
         [](SkeletonBuilder& b) { b.animation("a").rotate("root", {{0, 1}}).rotate("root", {{0, 2}}); }, "twice"},
        {"attachment key of unknown attachment",
         [](SkeletonBuilder& b) { b.animation("a").attachment("Body", {{0, "ghost"}}); }, "'ghost'"},
        {"negative duration", [](SkeletonBuilder& b) { b.animation("a").duration(-1); }, "duration"},
    };
    for (const Case& c : cases) {
        // A fresh builder per case keeps one failed declaration from affecting the next.
        // SkeletonBuilder::build() is not called, so the error must come from the declaring call.
        SkeletonBuilder b("Faulty");
        b.bone("root");
        b.slot("Body", "root", sprite);
        try {
            c.build(b);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SkeletonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(engine::Curve::bezier(0.5f, 0, -0.1f, 1), SkeletonError);
}

TEST(SkeletonBuilderErrors, AFailedSlotLeavesNothingHalfDeclared) {
    SkeletonBuilder b("Faulty");
    b.bone("root");
    EXPECT_THROW(b.slot("S", "root", nullptr), SkeletonError);
    // A null sprite is accepted once a size is given. Reusing the name 'S' would throw as a
    // duplicate if the failed call had registered it.
    b.slot("S", "root", nullptr, {.width = 1, .height = 1});  // the name is still free
    EXPECT_EQ(b.build()->slots().size(), 1u);
}

TEST(SkeletonPose, DurationIsTheLastKeyUnlessSet) {
    SkeletonBuilder b("Timing");
    b.bone("root");
    b.animation("a").rotate("root", {{0, 0}, {0.4f, 1}}).translate("root", {{0.2f, 0, 0}, {0.7f, 1, 1}});
    b.animation("b").rotate("root", {{0, 0}, {0.4f, 1}}).duration(2);
    b.animation("empty");
    const auto data = b.build();
    // The latest key over both timelines counts: rotation ends at 0.4 and translation at 0.7. An
    // explicit duration replaces that, and an animation with no timelines gets 0.
    EXPECT_FLOAT_EQ(data->animationDuration("a"), 0.7f);
    EXPECT_FLOAT_EQ(data->animationDuration("b"), 2.0f);
    EXPECT_FLOAT_EQ(data->animationDuration("empty"), 0.0f);
}

}  // namespace
