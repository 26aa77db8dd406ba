#include "main/Application.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <iostream>
#include <random>
#include <system_error>
#include <thread>

#include "content/Content.h"
#include "content/ContentVersion.h"
#include "content/scenes/StageScenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/Screen.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/Resources.h"
#include "game/app/DATA_RESOURCES.h"
#include "game/play/AutoPlayer.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/analytics/Analytics.h"
#include "engine/resources/AssetWarmup.h"
#include "main/FrameLoop.h"

namespace quenvale {
namespace {

bool prepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "quenvale: cannot use the data dir " << dir << ": " << (ec ? ec.message() : "not a folder")
                  << "\n";
        return false;
    }
    return true;
}

std::string sceneList() {
    std::string names;
    for (const auto& n : engine::SceneRegistry::names()) names += (names.empty() ? "" : ", ") + n;
    return names.empty() ? "none" : names;
}

/// Workers for the warm-up: enough to finish it while the start screen shows, while leaving a
/// core to the game's own frames.
unsigned warmupThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void installClock(const cli::Options& options, const engine::Engine& world) {
    if (!options.nowTicks) return;
    // The given moment, then moving on with game time, so headless runs see days pass at game speed.
    const std::int64_t start = *options.nowTicks;
    engine::LocalClock::setSource([start, &world] { return engine::advanceTicks(start, world.time().frameTime); });
}

}  // namespace

int runApplication(const cli::Options& options) {
    content::registerAll();
    if (options.scene && !engine::SceneRegistry::has(*options.scene)) {
        cli::printUsageError(std::cerr, "unknown scene '" + *options.scene + "' (registered scenes: " + sceneList() + ")");
        return cli::kUsageErrorExitCode;
    }
    if (!prepareDataDir(options.dataDir)) return 1;
    sdk::analytics::Analytics::configure(options.dataDir);
    engine::Log::setEcho(options.verbose);
    if (!engine::Log::openFile((options.dataDir / "quenvale.log").string()))
        std::cerr << "quenvale: cannot write the log file in " << options.dataDir << "\n";

    const std::uint64_t seed = options.seed ? *options.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Random::seed(seed);
    engine::Log::info("seed " + std::to_string(seed));

    engine::Screen::setSize(options.width, options.height);
    // Headless runs keep the silent backend that records what would have played.
    engine::AudioSystem::useBackend(options.headless ? engine::AudioBackendKind::Recording : engine::AudioBackendKind::Mixer);
    engine::SettingsStore store(options.dataDir);
    engine::SettingsStore::setProcessStore(&store);
    engine::AssetCache::configure(engine::AssetCache::defaultFolder(), content::contentVersion());
    int status = 0;
    // A window plays every picture and sound, so all are made ahead; headless runs make only
    // what they read (a screenshot's pictures), and never the music.
    std::optional<engine::AssetWarmup> warmup;
    if (!options.headless) warmup.emplace(warmupThreads());
    {
        engine::Engine world;
        installClock(options, world);
        FrameLoop loop(world, options);
        world.loadSceneAsync(options.scene ? *options.scene : content::scenes::kFirstScene);
        if (options.autoplay) AutoPlayer::Install();
        status = loop.run();
    }
    warmup.reset();  // quitting stops unfinished work rather than waiting for it
    engine::SettingsStore::setProcessStore(nullptr);
    sdk::analytics::Analytics::configure({});
    engine::LocalClock::resetSource();
    engine::Log::closeFile();
    return status;
}

}  // namespace quenvale
