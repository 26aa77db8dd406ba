#include "main/Application.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <iostream>
#include <random>
#include <system_error>
#include <thread>

#include "content/Content.h"
#include "content/art/AppIcon.h"
#include "content/scenes/StageScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/AssetWarmup.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/play/AutoPlayer.h"
#include "main/FrameLoop.h"
#include "main/StartupOptions.h"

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

/// The game's first screen is up once its first stage has opened; a window shows nothing before.
bool firstStageOpen() {
    const ScreenManager* screens = GameController::ScreenManager.get();
    return screens && screens->currentStage && !ScreenManager::isLoadScreen;
}

/// Desktops show a window's icon at 16 to 64 pixels; they scale this one down.
constexpr int kWindowIconSize = 64;

}  // namespace

int runApplication(const cli::Options& options) {
    content::registerAll();
    if (options.scene && !engine::SceneRegistry::has(*options.scene)) {
        cli::printUsageError(std::cerr, "unknown scene '" + *options.scene + "' (registered scenes: " + sceneList() + ")");
        return cli::kUsageErrorExitCode;
    }
    if (!prepareDataDir(options.dataDir)) return 1;
    engine::Log::setEcho(options.verbose);
    if (!engine::Log::openFile((options.dataDir / "quenvale.log").string()))
        std::cerr << "quenvale: cannot write the log file in " << options.dataDir << "\n";

    const std::uint64_t seed = options.seed ? *options.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Log::info("seed " + std::to_string(seed));

    int status = 0;
    {
        GameStartup run(startupFor(options, seed));
        engine::Engine& world = run.engine();
        // A window plays every picture and sound, so all are made ahead; headless runs make only
        // what they read (a screenshot's pictures), and never the music. Ends before the engine:
        // quitting stops unfinished work rather than waiting for it.
        std::optional<engine::AssetWarmup> warmup;
        // The sample scenes' assets are made only for a run that opens one of them.
        const bool sample = options.scene && content::isSampleScene(*options.scene);
        // A scene asked for by name is shown from its first frame.
        FrameLoop loop(world, options, options.scene ? FrameLoop::Condition{} : FrameLoop::Condition{firstStageOpen});
        if (!options.headless) loop.setWindowIcon(content::art::drawAppIcon(kWindowIconSize));
        // The warm-up starts once the first frame is up: until then its workers would only take
        // cores from the driver making the renderer, and the first screen makes what it shows.
        if (!options.headless)
            loop.whenShown([&warmup, sample] {
                warmup.emplace(warmupThreads(), sample ? std::vector<std::string>{} : content::sampleSceneAssetFolders());
            });
        world.loadSceneAsync(options.scene ? *options.scene : content::scenes::kFirstScene);
        if (options.autoplay) AutoPlayer::Install();
        status = loop.run();
    }
    engine::Log::closeFile();
    return status;
}

}  // namespace quenvale
