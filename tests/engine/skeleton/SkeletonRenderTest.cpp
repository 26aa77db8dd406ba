/*
 * Draws skeletons into offscreen images and reads single pixels back to check order, placement,
 * tint and alpha. World skeletons are drawn by a step or by renderFrame, with the camera and
 * backend made in SetUp; the canvas one is drawn straight into a backend of its own. Both paths
 * map 100 pixels to one skeleton unit around pixel (100, 200), so atWorld serves both.
 */
#include <cstdlib>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBuilder.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using Pixel = engine::Image::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

/// A red body on the root and a green hand on an arm bone turned a quarter up:
/// body 0.6 square around (0, 0); hand 0.4 square around (0.2, 0.25), drawn over the body.
std::shared_ptr<const engine::SkeletonData> twoSlotData() {
    engine::SkeletonBuilder b("TwoSlots");
    b.bone("root");
    b.bone("arm", "root", {.x = 0.2f, .rotation = 90});
    b.slot("Body", "root", skeleton_test::square(Color::rgb8(255, 0, 0)), {.width = 0.6f, .height = 0.6f});
    b.slot("Hand", "arm", skeleton_test::square(Color::rgb8(0, 255, 0)), {.x = 0.25f, .width = 0.4f, .height = 0.4f});
    // Bone keys add to the setup rotation: 90 - 180 = -90, so the arm points down.
    b.animation("down").rotate("arm", {{0, -180}});
    return b.build();
}

/// Game code moving a bone in Update, as the cannon turns its wheels.
class TurnArm : public engine::Behaviour {
public:
    // Has to be set before the first step, since Update uses it directly.
    engine::SkeletonAnimation* target = nullptr;
    float degrees = 0.0f;
    void Update() override { target->skeleton().findBone("arm")->rotation = degrees; }
};

// Leaves alpha out and by default allows two steps per channel, since blending half of 255 may
// round to 127 or 128.
bool near(Pixel a, Pixel b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// 200 x 400 pixels, 100 pixels per world unit: world (x, y) is pixel (100 + 100 x, 200 - 100 y).
class SkeletonRenderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::setSize(200, 400);
        auto& camera = GameObject::create("Camera").addComponent<engine::Camera>();
        // Half the visible height: 4 world units over 400 pixels give the 100 pixels per unit on
        // which atWorld relies.
        camera.orthographicSize = 2.0f;
        camera.backgroundColor = Color::rgb8(0, 0, 255);
        system().setBackend(engine::SdlRenderBackend::offscreen(200, 400));
    }
    engine::RenderSystem& system() { return world->service<engine::RenderSystem>(); }
    engine::Image frame() {
        engine::Image image;
        EXPECT_TRUE(system().backend()->readPixels(image));
        return image;
    }
    static Pixel atWorld(const engine::Image& image, float x, float y) {
        // The casts cut off the fraction, so probes belong well inside a shape, not on its edge:
        // (0.35, 0.4) reads around pixel (135, 160).
        return image.at(static_cast<int>(100 + 100 * x), static_cast<int>(200 - 100 * y));
    }
};

TEST_F(SkeletonRenderTest, SlotsDrawInOrderOnTheirBonesWithTheirColours) {
    auto& skeleton = GameObject::create("Skeleton").addComponent<engine::SkeletonAnimation>(twoSlotData());
    step();
    engine::Image image = frame();
    EXPECT_EQ(atWorld(image, -0.15f, -0.15f), kRed) << "body";
    EXPECT_EQ(atWorld(image, 0.15f, 0.15f), kGreen) << "the hand is drawn over the body";
    // The hand covers x 0 to 0.4 and y 0.05 to 0.45 and the body reaches 0.3 each way, so this
    // point is on the hand alone.
    EXPECT_EQ(atWorld(image, 0.35f, 0.4f), kGreen) << "the hand outside the body";
    EXPECT_EQ(atWorld(image, 0.6f, 0.6f), kBlue) << "background";

    skeleton.skeleton().findSlot("Hand")->setAttachment(nullptr);
    skeleton.skeleton().findSlot("Body")->color = Color{0.5f, 1, 1, 1};
    step();
    image = frame();
    // With the hand hidden the body shows here, its red halved by the slot colour: 0.5 * 255 is
    // 128 when rounded.
    EXPECT_TRUE(near(atWorld(image, 0.15f, 0.15f), {128, 0, 0, 255})) << "the slot colour tints the body";
    EXPECT_EQ(atWorld(image, 0.35f, 0.4f), kBlue) << "the hidden hand is not drawn";

    skeleton.skeleton().findSlot("Hand")->setAttachment("Hand");
    // Tints multiply, so black takes red, green and blue to 0 but leaves alpha at 1, and the
    // shapes stay opaque.
    skeleton.skeleton().color = Color::black();
    step();
    image = frame();
    EXPECT_EQ(atWorld(image, -0.15f, -0.15f), (Pixel{0, 0, 0, 255})) << "the skeleton tint: a silhouette";
    EXPECT_EQ(atWorld(image, 0.35f, 0.4f), (Pixel{0, 0, 0, 255})) << "shown again, tinted too";
}

TEST_F(SkeletonRenderTest, DrawsTheObjectPlacementAndChangesMadeThisFrame) {
    auto& object = GameObject::create("Skeleton");
    object.transform().setPosition({-1, 0.5f});
    auto& skeleton = object.addComponent<engine::SkeletonAnimation>(twoSlotData());
    auto& turn = GameObject::create("Turner").addComponent<TurnArm>();
    turn.target = &skeleton;
    turn.degrees = -90;  // the hand goes below the body
    step();
    engine::Image image = frame();
    // Turned to -90, the hand is centred at (-0.8, 0.25) and reaches down to y = 0.05, while the
    // body ends at 0.2, so y = 0.1 hits the hand alone.
    EXPECT_EQ(atWorld(image, -1 + 0.2f, 0.5f - 0.4f), kGreen) << "moved in Update, drawn in the same frame";
    EXPECT_EQ(atWorld(image, -1 + 0.35f, 0.5f + 0.4f), kBlue);

    turn.setEnabled(false);
    // Back at the setup angle, so that it takes the animation to bring the hand down again.
    skeleton.skeleton().findBone("arm")->rotation = 90;
    skeleton.state().setAnimation(0, "down", true);  // set between frames: drawn without waiting a frame
    // Renders without a step in between, so the new animation has to reach the pose on the way to
    // drawing.
    system().renderFrame();
    image = frame();
    EXPECT_EQ(atWorld(image, -1 + 0.2f, 0.5f - 0.4f), kGreen);
    EXPECT_NEAR(skeleton.boneWorldPosition(*skeleton.skeleton().findBone("arm")).x, -0.8f, 1e-5f);
}

TEST_F(SkeletonRenderTest, GraphicDrawsInCanvasUnitsWithAlphaAndTint) {
    auto& graphic = GameObject::create("Figure").addComponent<engine::SkeletonGraphic>(twoSlotData());
    graphic.referenceScale = 100;  // one skeleton unit is 100 canvas units, here one pixel each
    EXPECT_NEAR(graphic.boneLocalPosition(*graphic.skeleton().findBone("arm")).x, 20.0f, 1e-4f);

    auto backend = engine::SdlRenderBackend::offscreen(200, 400);
    // The hand's centre at canvas (20, 25) becomes pixel (100 + 20, 200 - 25) = (120, 175).
    const engine::Affine toPixels{1, 0, 0, -1, 100, 200};  // canvas y up, pixels y down
    const auto draw = [&](float alpha) {
        backend->begin(Color::black());
        engine::RenderContext context(*backend, nullptr);
        graphic.drawInCanvas(context, toPixels, alpha);
        backend->end();
        engine::Image image;
        EXPECT_TRUE(backend->readPixels(image));
        return image;
    };
    engine::Image image = draw(0.5f);
    EXPECT_TRUE(near(atWorld(image, -0.15f, -0.15f), {128, 0, 0, 255})) << "half the red body over black";
    // The hand's alpha of 0.5 halves the 128 red already there to 64 and adds 0.5 * 255 = 128
    // green.
    EXPECT_TRUE(near(atWorld(image, 0.15f, 0.15f), {64, 128, 0, 255})) << "half the green hand over that";
    EXPECT_EQ(atWorld(image, 0.6f, 0.6f), (Pixel{0, 0, 0, 255}));

    graphic.color = Color{0, 0, 1, 1};  // tint blue: the red body turns black, the hand too
    graphic.skeleton().findSlot("Hand")->color = Color{1, 1, 1, 1};
    image = draw(1.0f);
    EXPECT_EQ(atWorld(image, -0.15f, -0.15f), (Pixel{0, 0, 0, 255}));
    graphic.color = Color::white();
    image = draw(1.0f);
    EXPECT_EQ(atWorld(image, 0.35f, 0.4f), kGreen);
}

}  // namespace
