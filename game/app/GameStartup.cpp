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
}

GameStartup::~GameStartup() {
    // Objects may still save or send events while they are destroyed.
    engine_.reset();
    sdk::analytics::Analytics::configure({});
    Preference::ForgetInstance();
}

}  // namespace quenvale
