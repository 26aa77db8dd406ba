#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/StartupConfig.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace quenvale {

/// Everything a run of the game starts with: the engine's part and the game's own.
struct GameStartupConfig {
    engine::StartupConfig engine;
    /// Where the analytics write analytics.jsonl; empty drops every event (with one warning).
    std::filesystem::path analyticsFolder;
    /// How the local ad network answers. When the engine has a seed, the network's latency seed
    /// is derived from it, so a run's ads arrive on the same frames every time without drawing
    /// on the game's random numbers.
    sdk::adnetwork::NetworkConfig ads;
};

/// The ad network's seed for a run seeded with `runSeed`: another stream than the game's.
std::uint64_t adNetworkSeedFor(std::uint64_t runSeed);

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
