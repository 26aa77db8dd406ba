#pragma once
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "main/CommandLine.h"

namespace quenvale {

/// Drives the engine frame by frame. Headless, every frame advances game time by 1/60 s as fast
/// as the machine allows; in a window, frames follow the wall clock. Either way the run ends at
/// --frames / --seconds, on a quit request (window closed, SIGINT, SIGTERM), and then the
/// behaviours receive the application quit.
class FrameLoop {
public:
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    FrameLoop(engine::Engine& world, const cli::Options& options) : world_(world), options_(options) {}
    int run();

private:
    bool limitReached(std::int64_t framesRun, double secondsRun) const;
    int runHeadless();
    int runWindowed();
    /// The software renderer drawing a --size picture, the game in its 9:16 area.
    std::unique_ptr<engine::SdlRenderBackend> offscreenBackend() const;
    bool saveScreenshot(engine::RenderBackend& backend);

    engine::Engine& world_;
    const cli::Options& options_;
};

}  // namespace quenvale
