/*
 * Runs skeleton components inside the engine's frame loop, one in the world and one for a canvas,
 * and checks that playback follows the frame delta and that one failing callback does not stop the
 * others. Tests keep the track entry returned by setAnimation and compare its time with the frames
 * stepped, 60 to the second. A temporary log sink collects the lines written while a callback
 * throws.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonError.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/engine/skeleton/SkeletonTestData.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::GameObject;

class SkeletonComponentTest : public testing_support::EngineTest {};

TEST_F(SkeletonComponentTest, WorldAndCanvasSkeletonsAdvanceByTheFrameDeltaWhileActive) {
    auto& worldObject = GameObject::create("World");
    auto& animation = worldObject.addComponent<engine::SkeletonAnimation>(skeleton_test::armData());
    const auto worldEntry = animation.state().setAnimation(0, "swing", false);
    auto& canvasObject = GameObject::create("Canvas");
    auto& graphic = canvasObject.addComponent<engine::SkeletonGraphic>(skeleton_test::armData());
    const auto canvasEntry = graphic.state().setAnimation(0, "swing", false);

    step(30);
    struct Played {
        const engine::TrackEntry* entry;
        const engine::Skeleton* skeleton;
    };
    for (const Played& p : {Played{worldEntry.get(), &animation.skeleton()}, Played{canvasEntry.get(), &graphic.skeleton()}}) {
        EXPECT_NEAR(p.entry->trackTime(), 0.5, 1e-5);
        EXPECT_NEAR(p.skeleton->findBone("arm")->rotation, 45.0f, 1e-3f);
        // The hand is one unit along an arm turned 45 degrees, so its height is sin 45 = 0.707.
        EXPECT_NEAR(p.skeleton->findBone("hand")->worldY(), std::sqrt(0.5f), 1e-5f) << "world values are derived";
    }

    // Two different switches, the object's and the component's. The 30 frames spent off are not
    // caught up later: 0.5 s plus 15 frames gives 0.75 s.
    worldObject.setActive(false);
    graphic.setEnabled(false);
    step(30);
    EXPECT_NEAR(worldEntry->trackTime(), 0.5, 1e-5) << "an inactive skeleton does not advance";
    EXPECT_NEAR(canvasEntry->trackTime(), 0.5, 1e-5) << "nor does a disabled one";

    worldObject.setActive(true);
    graphic.setEnabled(true);
    step(15);
    EXPECT_NEAR(worldEntry->trackTime(), 0.75, 1e-5);
    EXPECT_NEAR(canvasEntry->trackTime(), 0.75, 1e-5);

    destroy(worldObject);
    step(2);  // a destroyed skeleton is dropped without trouble
    EXPECT_NEAR(canvasEntry->trackTime(), 0.75 + 2 * kFrame, 1e-5);
}

TEST_F(SkeletonComponentTest, AThrowingCallbackIsLoggedAndOthersStillAdvance) {
    // Static so that the sink lambda can reach it without a capture; cleared because it outlives a
    // single run of the test.
    static std::vector<std::string> lines;
    lines.clear();
    engine::Log::setSink([](engine::LogLevel, std::string_view line, void*) { lines.emplace_back(line); }, nullptr);
    auto& thrower = GameObject::create("Thrower").addComponent<engine::SkeletonAnimation>(skeleton_test::armData());
    thrower.state().setAnimation(0, "lift", true)->onComplete = [](engine::TrackEntry&) {
        throw std::runtime_error("boom");
    };
    auto& other = GameObject::create("Other").addComponent<engine::SkeletonAnimation>(skeleton_test::armData());
    const auto entry = other.state().setAnimation(0, "lift", true);
    // Lift's loop ends at frame 30, so the throw happens inside this step, and the second
    // component must still reach all 31 frames, about 0.517 s.
    step(31);
    engine::Log::setSink(nullptr, nullptr);
    EXPECT_NEAR(entry->trackTime(), 31 * kFrame, 1e-5);
    const auto logged = [&](const std::string& part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("'Thrower'") && logged("boom"));
}

TEST_F(SkeletonComponentTest, NeedsData) {
    auto& object = GameObject::create("Empty");
    EXPECT_THROW(object.addComponent<engine::SkeletonAnimation>(nullptr), engine::SkeletonError);
    EXPECT_THROW(object.addComponent<engine::SkeletonGraphic>(nullptr), engine::SkeletonError);
    // An addComponent that throws must leave no component behind on the object.
    EXPECT_TRUE(object.components().empty());
}

}  // namespace
