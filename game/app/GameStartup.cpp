#include "game/app/GameStartup.h"

#include <utility>

#include "game/save/Preference.h"
#include "sdk/analytics/Analytics.h"

namespace quenvale {

GameStartup::GameStartup(GameStartupConfig config) : config_(std::move(config)) {
    // A record left by an earlier run came from another store.
    Preference::ForgetInstance();
    sdk::analytics::Analytics::configure(config_.analyticsFolder);
    engine_ = std::make_unique<engine::Engine>(config_.engine);
    if (config_.engine.seed) config_.ads.seed = adNetworkSeedFor(*config_.engine.seed);
    engine_->service<sdk::adnetwork::AdNetwork>().configure(config_.ads);
}

std::uint64_t adNetworkSeedFor(std::uint64_t runSeed) {
    // One step of splitmix64 from a fixed offset: close run seeds give unrelated streams.
    std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * 3;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

GameStartup::~GameStartup() {
    // Objects may still save or send events while they are destroyed.
    engine_.reset();
    sdk::analytics::Analytics::configure({});
    Preference::ForgetInstance();
}

}  // namespace quenvale
