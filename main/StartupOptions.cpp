#include "main/StartupOptions.h"

#include "content/ContentVersion.h"
#include "engine/render/Viewport.h"
#include "engine/resources/AssetCache.h"

namespace quenvale {

GameStartupConfig startupFor(const cli::Options& options, std::uint64_t seed) {
    using engine::AudioBackendKind;
    using engine::RenderBackendKind;
    GameStartupConfig config;
    config.engine.seed = seed;
    // The game's screen is the largest 9:16 area of the requested size; the rest shows bars.
    const engine::RectInt screen = engine::portraitArea(options.width, options.height);
    config.engine.screen = {screen.w, screen.h};
    config.engine.output = engine::ScreenSize{options.width, options.height};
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
    config.ads.mode = options.ads;
    return config;
}

}  // namespace quenvale
