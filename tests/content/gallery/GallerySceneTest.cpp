/*
 * Runs the gallery scene through the game harness and checks what comes out: sampled pixels,
 * recorded audio events and the rotation of a skeleton bone. Both tests load the scene and step it
 * before they look or tap. Taps go to fixed screen positions, and the audio checks read a log that
 * keeps growing during a test, so their order matters.
 */
#include <cmath>

#include "content/gallery/GalleryScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/support/game/GameHarness.h"

namespace {

using engine::AudioEvent;
using engine::Image;
using testing_support::GameHarness;

class GallerySceneTest : public GameHarness {
protected:
    // Press and release each get their own step, so the scene meets them in separate frames.
    void tap(engine::Vec2 at) {
        press(at);
        step();
        release(at);
        step();
    }
    std::vector<std::string> heard(AudioEvent::Kind kind) {
        std::vector<std::string> clips;
        for (const AudioEvent& e : world->service<engine::AudioSystem>().recorded())
            if (e.kind == kind) clips.push_back(e.clipName);
        return clips;
    }
};

TEST_F(GallerySceneTest, ScreenshotIsNotBlank) {
    loadScene(content::gallery::kGalleryScene);
    step(60);
    const Image frame = screenshot();
    ASSERT_EQ(frame.width(), 720);
    int differing = 0;
    const Image::Pixel background = frame.at(2, 2);
    // Sampling each 8th pixel gives 90 columns at width 720, so passing 5000 takes at least 56
    // rows of samples.
    for (int y = 0; y < frame.height(); y += 8)
        for (int x = 0; x < frame.width(); x += 8)
            if (!(frame.at(x, y) == background)) ++differing;
    EXPECT_GT(differing, 5000) << "cards, texts and widgets cover most of the page";
}

TEST_F(GallerySceneTest, ButtonsPlayTheirSoundsAndTheSkeletonAnimates) {
    loadScene(content::gallery::kGalleryScene);
    step();
    tap({139, 580});  // CLICK
    tap({359, 580});  // COIN
    tap({579, 580});  // MUSIC starts the loop
    EXPECT_EQ(heard(AudioEvent::Kind::OneShot), (std::vector<std::string>{"click", "coin"}));
    EXPECT_EQ(heard(AudioEvent::Kind::Play), (std::vector<std::string>{"music"}));
    tap({139, 470});  // the greyed button does nothing
    // The log is cumulative: the earlier click and coin still count, so 2 means this tap added
    // nothing.
    EXPECT_EQ(heard(AudioEvent::Kind::OneShot).size(), 2u);
    tap({579, 580});
    EXPECT_EQ(heard(AudioEvent::Kind::Stop).size(), 1u);

    auto* robot = world->findObjectOfType<engine::SkeletonGraphic>();
    ASSERT_NE(robot, nullptr);
    const engine::Bone* head = robot->skeleton().findBone("head");
    ASSERT_NE(head, nullptr);
    const float before = head->worldRotation();
    stepSeconds(0.3);
    EXPECT_GT(std::abs(head->worldRotation() - before), 1.0f);
}

}  // namespace
