/*
 * Checks how a StartupConfig shapes a new Engine: random seed, screen size, settings store, and
 * render and audio backends. The random generator, Screen and the process store are reached
 * through static calls, so the tests also look at what one engine leaves for the next. Files go
 * into a temporary folder made for each test.
 */
#include "engine/core/StartupConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

/// A temporary folder, removed again with the test.
class StartupConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quenvale-startup-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder = made;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Takes four values from the process generator and so moves it on; calls must be paired with
    // seeding to be comparable.
    static std::vector<std::uint64_t> draws() {
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(Random::nextBits());
        return out;
    }

    std::filesystem::path folder;
};

TEST_F(StartupConfigTest, AnEngineRunsOnWhatItWasStartedWithAndLeavesNothingBehind) {
    Random::seed(99);
    const std::vector<std::uint64_t> seeded = draws();

    StartupConfig config;
    config.seed = 99;
    config.screen = {360, 640};
    config.folders.data = folder;
    auto world = std::make_unique<Engine>(config);
    // Matches only if the engine seeded the generator with 99 and drew nothing from it while
    // starting.
    EXPECT_EQ(draws(), seeded);
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    ASSERT_NE(SettingsStore::processStore(), nullptr);
    EXPECT_EQ(SettingsStore::processStore(), world->settings());
    EXPECT_EQ(world->settings()->folder(), folder / "store");
    EXPECT_TRUE(world->settings()->set("key", "value"));
    EXPECT_EQ(world->service<AudioSystem>().backendName(), "recording");
    EXPECT_FALSE(world->service<RenderSystem>().backend()->drawsPixels());

    // The next engine starts from its own configuration: the defaults, with no store and the
    // generator left where the last one stopped.
    world.reset();
    EXPECT_EQ(SettingsStore::processStore(), nullptr);
    // Records draws five to eight after seed 99. The generator is then brought back to just after
    // draw four, and the default engine must go on from there, which shows that it neither reseeds
    // nor draws.
    Random::seed(99);
    draws();
    const std::vector<std::uint64_t> continued = draws();
    Random::seed(99);
    draws();
    world = std::make_unique<Engine>();
    EXPECT_EQ(draws(), continued);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(world->settings(), nullptr);
    EXPECT_EQ(SettingsStore::processStore(), nullptr);
}

TEST_F(StartupConfigTest, AnOffscreenEngineDrawsFramesOfItsScreenSize) {
    StartupConfig config;
    config.screen = {90, 160};
    config.render = RenderBackendKind::Offscreen;
    Engine world(config);
    RenderSystem& renderer = world.service<RenderSystem>();
    ASSERT_TRUE(renderer.backend()->drawsPixels());
    // A frame has to be drawn before there are pixels to read back.
    world.runFrame(1.0f / 60.0f);
    Image frame;
    ASSERT_TRUE(renderer.backend()->readPixels(frame));
    EXPECT_EQ(frame.width(), 90);
    EXPECT_EQ(frame.height(), 160);
}

TEST_F(StartupConfigTest, AnUnusableStoreFolderOrScreenStillStartsTheEngine) {
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // engine tries to use that path as a folder.
    std::ofstream(folder / "store") << "a file where the store's folder goes";
    StartupConfig config;
    config.folders.data = folder;
    // Sizes below one are raised to 1 in each direction.
    config.screen = {0, -5};
    Engine world(config);
    ASSERT_NE(world.settings(), nullptr);
    EXPECT_FALSE(world.settings()->writable());
    EXPECT_FALSE(world.settings()->set("key", "value"));
    EXPECT_EQ(world.settings()->get("key"), "value");  // kept in memory
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
}  // namespace engine
