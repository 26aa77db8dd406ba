/*
 * Checks how a parsed command line becomes the configuration the game starts with: audio and
 * render backends, seed, screen, folders, clock and ad mode. Each test parses arguments with the
 * real parser and hands the options to startupFor together with a seed. One test also builds an
 * engine from the result, to see the configured clock at work.
 */
#include "main/StartupOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/LocalClock.h"

namespace quenvale {
namespace {

using engine::AudioBackendKind;
using engine::RenderBackendKind;

// The lookup gives the same answer for whatever name it is asked, so results do not depend on the
// environment of the machine running the tests.
cli::Options parsed(std::vector<std::string_view> args) {
    const cli::ParseResult result =
        cli::parseCommandLine(args, [](const char*) -> std::optional<std::string> { return "/home/player"; });
    EXPECT_TRUE(result.ok) << result.error;
    return result.options;
}

TEST(StartupOptionsTest, BackendsFollowTheModeOfTheRun) {
    const struct {
        std::vector<std::string_view> args;
        AudioBackendKind audio;
        RenderBackendKind render;
    } cases[] = {
        {{}, AudioBackendKind::Mixer, RenderBackendKind::Window},
        {{"--screenshot", "x.png"}, AudioBackendKind::Mixer, RenderBackendKind::Window},
        {{"--headless"}, AudioBackendKind::Recording, RenderBackendKind::Null},
        {{"--headless", "--screenshot", "x.png"}, AudioBackendKind::Recording, RenderBackendKind::Offscreen},
    };
    for (const auto& c : cases) {
        const GameStartupConfig config = startupFor(parsed(c.args), 1);
        // The number of arguments serves as the label of a failed case; the four cases have 0, 2,
        // 1 and 3 of them.
        EXPECT_EQ(config.engine.audio, c.audio) << c.args.size();
        EXPECT_EQ(config.engine.render, c.render) << c.args.size();
    }
}

TEST(StartupOptionsTest, SeedScreenFoldersAndClockComeFromTheCommandLine) {
    const GameStartupConfig config =
        startupFor(parsed({"--data-dir", "/tmp/q", "--size", "1080x1920", "--now", "2026-12-23T10:15:00"}), 42);
    EXPECT_EQ(config.engine.seed, 42u);
    EXPECT_EQ(config.engine.screen, (engine::ScreenSize{1080, 1920}));
    EXPECT_EQ(config.engine.folders.data, "/tmp/q");
    EXPECT_EQ(config.analyticsFolder, "/tmp/q");

    // --now starts the clock there; it then moves with game time.
    const std::int64_t start = *engine::parseLocalDateTime("2026-12-23T10:15:00");
    ASSERT_TRUE(config.engine.clock);
    // The clock in the configuration takes effect once an engine is built from it, so the engine
    // has to exist before the time is read.
    engine::Engine world(config.engine);
    EXPECT_EQ(engine::LocalClock::now(), start);
    world.runFrame(0.25f);
    // A frame of 0.25 seconds moves the clock by exactly a quarter of a second's ticks, as 0.25
    // has no rounding error in a float.
    EXPECT_EQ(engine::LocalClock::now(), start + engine::kTicksPerSecond / 4);

    EXPECT_FALSE(startupFor(parsed({}), 1).engine.clock) << "without --now the system clock";
    EXPECT_EQ(config.ads.mode, sdk::adnetwork::FillMode::Fill);
    EXPECT_EQ(startupFor(parsed({"--ads", "none"}), 1).ads.mode, sdk::adnetwork::FillMode::NoFill);
}

}  // namespace
}  // namespace quenvale
