/*
 * Runs the background warm-up against assets registered by the tests, whose paint and render
 * functions count their calls or signal that they have begun. The warm-up works while its object
 * lives, so each test gives it a scope and checks the results after that scope has closed. The
 * registries are shared by the process and the tests leave their entries in them, which is why
 * paths are distinct and the closures own their counters through shared pointers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetWarmup.h"
#include "engine/resources/AssetWork.h"
#include "engine/resources/Resources.h"

namespace {

using Clips = engine::Resources<engine::AudioClip>;
using Sprites = engine::Resources<engine::Sprite>;

/// A sprite whose 8 x 8 pixels are painted on first use; `paints` counts the paintings.
void addLazySprite(const std::string& path, std::shared_ptr<std::atomic<int>> paints) {
    // There are two lazy steps: loading the path runs this function and makes the texture, while
    // the inner function runs only once the pixels are needed.
    Sprites::add(path, [path, paints] {
        auto texture = std::make_shared<engine::Texture>(
            8, 8,
            [paints] {
                // Atomic because the warm-up and the test's own thread may both paint.
                ++*paints;
                return engine::Image(8, 8, {255, 0, 0, 255});
            },
            path);
        return engine::Sprite::fromTexture(texture);
    });
}

void waitUntilFinished(const engine::AssetWarmup& warmup) {
    // Gives up after about 10 seconds (2000 waits of 5 ms), so a stuck warm-up fails instead of
    // hanging.
    for (int i = 0; i < 2000 && !warmup.finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(warmup.finished());
}

TEST(AssetWarmup, MakesEverySoundAndPictureOnceAndKeepsThemForTheRun) {
    auto paints = std::make_shared<std::atomic<int>>(0);
    auto renders = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 12; ++i) addLazySprite("Tests/Warmup/Sprite" + std::to_string(i), paints);
    Clips::add("Tests/Warmup/Loop", [renders] {
        return std::make_shared<engine::AudioClip>("loop", 4410, [renders] {
            ++*renders;
            return std::vector<float>(2 * 4410, 0.25f);
        });
    });
    {
        engine::AssetWarmup warmup(3);
        // The game asks for some of the same assets meanwhile: each is still made once.
        for (int i = 0; i < 12; ++i) Sprites::load("Tests/Warmup/Sprite" + std::to_string(i))->texture->image();
        waitUntilFinished(warmup);
    }
    // Each sprite was asked for by both the warm-up and the loop above, so a picture made twice
    // would push the count past 12.
    EXPECT_EQ(paints->load(), 12);
    EXPECT_EQ(renders->load(), 1);

    // Nobody holds them now, yet unloading keeps them: play never makes them again.
    Sprites::unloadUnused();
    Clips::unloadUnused();
    // painted() only asks. Had the sprite been unloaded, load would build a new texture that is
    // not yet painted.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(Sprites::load("Tests/Warmup/Sprite" + std::to_string(i))->texture->painted());
    EXPECT_TRUE(Clips::load("Tests/Warmup/Loop")->rendered());
    EXPECT_EQ(paints->load(), 12);
}

TEST(AssetWarmup, QuittingStopsALongRenderWithoutWaitingForItAndALaterReadRendersAgain) {
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto mayFinish = std::make_shared<std::atomic<bool>>(false);
    // A render that does not end on its own, but polls for a stop as the music loops do.
    Clips::add("Tests/Warmup/Endless", [started, mayFinish] {
        return std::make_shared<engine::AudioClip>("endless", 10, [started, mayFinish] {
            started->store(true);
            while (!mayFinish->load()) {
                // Throws out of the render once a stop is asked for; without it, closing the scope
                // below would wait forever.
                engine::AssetWork::throwIfStopped();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return std::vector<float>(20, 0.5f);
        });
    });
    {
        engine::AssetWarmup warmup(1);
        // The render must be under way before the warm-up is destroyed, or the test would not show
        // that a running one is stopped.
        for (int i = 0; i < 2000 && !started->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(started->load());
    }  // returns: the render was stopped
    // Set only after the scope, so the first render could not end by itself, and before sample()
    // below, whose render would otherwise loop without end.
    mayFinish->store(true);
    const auto clip = Clips::load("Tests/Warmup/Endless");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->rendered());
    EXPECT_FALSE(engine::AssetWork::stopRequested());
    // Reading a sample renders the clip anew. Its 10 frames hold 20 values, two to a frame, so
    // this is the very last one.
    EXPECT_FLOAT_EQ(clip->sample(9, 1), 0.5f);
}

TEST(AssetWarmup, LeavesOutTheFoldersOfScenesTheRunDoesNotOpen) {
    auto paints = std::make_shared<std::atomic<int>>(0);
    addLazySprite("Tests/Unopened/Picture", paints);
    addLazySprite("Tests/Opened/Picture", paints);
    {
        // The second prefix keeps out what the tests above registered.
        engine::AssetWarmup warmup(2, {"Tests/Unopened/", "Tests/Warmup/"});
        waitUntilFinished(warmup);
    }
    EXPECT_EQ(paints->load(), 1);
    EXPECT_TRUE(Sprites::load("Tests/Opened/Picture")->texture->painted());
    EXPECT_FALSE(Sprites::load("Tests/Unopened/Picture")->texture->painted()) << "made when first used instead";
}

}  // namespace
