#include "main/Application.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <iostream>
#include <random>
#include <system_error>
#include <thread>

#include "content/Content.h"
#include "content/scenes/StageScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/AssetWarmup.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/play/AutoPlayer.h"
#include "content/ContentVersion.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/OpenUrl.h"
#include "main/FrameLoop.h"
#include "main/RunRecorder.h"
#include "main/RunReplayer.h"
#include "main/StartupOptions.h"
#include "main/StoreFiles.h"
#include "main/TimeZone.h"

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

int finishTape(const cli::Options& options, std::optional<RunRecorder>& recorder,
               const std::optional<RunReplayer>& replayer, std::int64_t framesRun) {
    if (replayer) return replayer->finish(options.dataDir, framesRun, std::cout);
    if (!recorder) return 0;
    std::string error;
    if (!recorder->finish(options.dataDir / "store", error)) {
        std::cerr << "quenvale: " << error << "\n";
        return 1;
    }
    engine::Log::info("recorded " + std::to_string(framesRun) + " frames to " + options.record->string());
    return 0;
}

replay::Build thisBuild() { return {QUENVALE_VERSION, content::contentVersion()}; }

/// A fresh folder for a replay given no data dir; empty when none can be made.
std::filesystem::path freshReplayFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "quenvale-replay-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return {};
    return pattern;
}

/// Loads the replay and makes `options` its run, in a data dir with an empty store. Nothing, with
/// the message printed, when the file or the folder is refused.
std::optional<RunReplayer> prepareReplay(cli::Options& options) {
    std::string error, warning;
    std::optional<RunReplayer> replayer = RunReplayer::load(*options.replay, thisBuild(), error, warning);
    if (!replayer) {
        std::cerr << "quenvale: " << error << "\n";
        return std::nullopt;
    }
    if (!warning.empty()) std::cerr << "quenvale: warning: " << warning << "\n";
    const replay::Recording& r = replayer->recording();
    options.seed = r.seed;
    options.nowTicks = r.clockStartTicks;
    options.width = r.width;
    options.height = r.height;
    options.ads = r.ads;
    if (options.dataDir.empty()) {
        options.dataDir = freshReplayFolder();
        if (options.dataDir.empty()) {
            std::cerr << "quenvale: cannot make a folder to replay in; give one with --data-dir\n";
            return std::nullopt;
        }
        std::cerr << "quenvale: replaying in " << options.dataDir.string() << "\n";
    } else if (!isEmptyFolder(options.dataDir / "store")) {
        std::cerr << "quenvale: --replay: the data dir " << options.dataDir << " already holds a store; replay into "
                  << "an empty folder, or leave out --data-dir for a fresh one\n";
        return std::nullopt;
    }
    return replayer;
}

// A replay repeats the recorded player's taps, not what they opened outside the game.
bool noteUrlInstead(const std::string& url) {
    engine::Log::info("replaying: " + url + " is not opened");
    return true;
}

/// Puts the recording's store in place and its zone in force.
bool stageReplay(const RunReplayer& replayer, const std::filesystem::path& dataDir) {
    engine::setUrlOpener(&noteUrlInstead);
    std::string error;
    if (!writeStoreFiles(dataDir / "store", replayer.recording().startStore, error)) {
        std::cerr << "quenvale: cannot replay: " << error << "\n";
        return false;
    }
    if (!replayer.recording().timeZone.empty()) useTimeZone(replayer.recording().timeZone);
    return true;
}

bool recordFolderExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_directory(file.has_parent_path() ? file.parent_path() : ".", ec);
}

/// The recorder of a --record run, holding the run's start; nothing, with the message printed,
/// when the store cannot be read. The clock is fixed here when --now did not fix it.
std::optional<RunRecorder> prepareRecorder(cli::Options& options, std::uint64_t seed) {
    if (!options.nowTicks) options.nowTicks = engine::LocalClock::systemNow();
    std::string error;
    std::optional<std::vector<replay::StoredFile>> store = readStoreFiles(options.dataDir / "store", error);
    if (!store) {
        std::cerr << "quenvale: cannot record the run: " << error << "\n";
        return std::nullopt;
    }
    replay::Recording start;
    start.build = thisBuild();
    start.seed = seed;
    start.clockStartTicks = *options.nowTicks;
    start.timeZone = machineTimeZone();
    start.width = options.width;
    start.height = options.height;
    start.ads = options.ads;
    start.startStore = std::move(*store);
    return RunRecorder(*options.record, std::move(start));
}

}  // namespace

int runApplication(const cli::Options& given) {
    content::registerAll();
    cli::Options options = given;
    if (options.scene && !engine::SceneRegistry::has(*options.scene)) {
        cli::printUsageError(std::cerr, "unknown scene '" + *options.scene + "' (registered scenes: " + sceneList() + ")");
        return cli::kUsageErrorExitCode;
    }
    if (options.record && !recordFolderExists(*options.record)) {
        std::cerr << "quenvale: --record: the folder of " << *options.record << " does not exist\n";
        return cli::kUsageErrorExitCode;
    }
    std::optional<RunReplayer> replayer;
    if (options.replay && !(replayer = prepareReplay(options))) return cli::kUsageErrorExitCode;
    if (!prepareDataDir(options.dataDir)) return 1;
    if (replayer && !stageReplay(*replayer, options.dataDir)) return 1;
    engine::Log::setEcho(options.verbose);
    if (!engine::Log::openFile((options.dataDir / "quenvale.log").string()))
        std::cerr << "quenvale: cannot write the log file in " << options.dataDir << "\n";

    const std::uint64_t seed = options.seed ? *options.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Log::info("seed " + std::to_string(seed));
    std::optional<RunRecorder> recorder;
    if (options.record && !(recorder = prepareRecorder(options, seed))) return 1;

    int status = 0;
    std::int64_t framesRun = 0;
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
        // The warm-up starts once the first frame is up: until then its workers would only take
        // cores from the driver making the renderer, and the first screen makes what it shows.
        if (!options.headless)
            loop.whenShown([&warmup, sample] {
                warmup.emplace(warmupThreads(), sample ? std::vector<std::string>{} : content::sampleSceneAssetFolders());
            });
        world.loadSceneAsync(options.scene ? *options.scene : content::scenes::kFirstScene);
        if (options.autoplay) AutoPlayer::Install();
        if (recorder) {
            recorder->attach(world);
            loop.setTape(&*recorder);
        }
        if (replayer) {
            replayer->attach(world);
            loop.setTape(&*replayer);
        }
        status = loop.run();
        framesRun = world.framesBegun();
    }
    // The game saves as it quits and may save again as its objects go: the record is final now.
    status = std::max(status, finishTape(options, recorder, replayer, framesRun));
    engine::Log::closeFile();
    return status;
}

}  // namespace quenvale
