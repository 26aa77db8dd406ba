#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"

namespace quenvale {

/// Everything a run of the game starts with: the engine's part and the game's own.
struct GameStartupConfig {
    engine::StartupConfig engine;
    /// Where the analytics write analytics.jsonl; empty drops every event (with one warning).
    std::filesystem::path analyticsFolder;
};

/// One run of the game, the same for main, tests and benchmarks. While it lives the engine made
/// from the config runs, the analytics write into their folder and the saved record is loaded
/// afresh from the engine's settings store at its first use. All of that ends with the run; the
/// record is forgotten unsaved, as the game saves at its own save points.
class GameStartup {
public:
    explicit GameStartup(GameStartupConfig config);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    engine::Engine& engine() { return *engine_; }
    const GameStartupConfig& config() const { return config_; }

private:
    GameStartupConfig config_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace quenvale
