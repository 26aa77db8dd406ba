#include "main/StartupOptions.h"

#include "content/ContentVersion.h"
#include "engine/resources/AssetCache.h"

namespace quenvale {

GameStartupConfig startupFor(const cli::Options& options, std::uint64_t seed) {
    using engine::AudioBackendKind;
    using engine::RenderBackendKind;
    GameStartupConfig config;
    config.engine.seed = seed;
    config.engine.screen = {options.width, options.height};
    // Headless runs keep the silent backend that records what would have played.
    config.engine.audio = options.headless ? AudioBackendKind::Recording : AudioBackendKind::Mixer;
    if (!options.headless) {
        config.engine.render = RenderBackendKind::Window;
    } else {
        config.engine.render = options.screenshot ? RenderBackendKind::Offscreen : RenderBackendKind::Null;
    }
    config.engine.folders.data = options.dataDir;
    config.engine.folders.cache = engine::AssetCache::defaultFolder();
    config.engine.contentVersion = content::contentVersion();
    if (options.nowTicks) config.engine.clock = engine::StartupConfig::clockStartingAt(*options.nowTicks);
    config.analyticsFolder = options.dataDir;
    return config;
}

}  // namespace quenvale
