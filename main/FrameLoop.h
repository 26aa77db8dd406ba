#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "main/CommandLine.h"
#include "main/FrameTape.h"

namespace quenvale {

/// Drives the engine frame by frame. Headless, every frame advances game time by 1/60 s as fast
/// as the machine allows; in a window, frames follow the wall clock. Either way the run ends at
/// --frames / --seconds, on a quit request (window closed, SIGINT, SIGTERM), and then the
/// behaviours receive the application quit.
///
/// A window shows nothing until `firstScreenUp` holds (the game's first screen is open): the
/// frames before it (loading screens a single frame long) run on a worker thread, undrawn,
/// while the driver makes the renderer, and the first frame presented is the first screen.
class FrameLoop {
public:
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
    /// Frames the window waits at most for the first screen before it shows whatever is there.
    static constexpr std::int64_t kMaxUnshownFrames = 30;
    using Condition = std::function<bool()>;

    FrameLoop(engine::Engine& world, const cli::Options& options, Condition firstScreenUp = {})
        : world_(world), options_(options), firstScreenUp_(std::move(firstScreenUp)) {}
    /// Called once, right after a window has presented its first frame.
    void whenShown(std::function<void()> callback) { whenShown_ = std::move(callback); }
    /// Records the run, or replays one (which then sets its length and drives its input alone).
    void setTape(FrameTape* tape) { tape_ = tape; }
    int run();

private:
    using Clock = std::chrono::steady_clock;
    bool limitReached(std::int64_t framesRun, double secondsRun) const;
    void runFrame(float liveDelta);
    int runHeadless();
    int runWindowed();
    /// Runs frames undrawn, following the clock, until the first screen is up; they count in
    /// `framesRun`, and `last` ends at the last one's start.
    void runUnshownFrames(Clock::time_point started, Clock::time_point& last, std::int64_t& framesRun);
    void shown();
    /// The software renderer drawing a --size picture, the game in its 9:16 area.
    std::unique_ptr<engine::SdlRenderBackend> offscreenBackend() const;
    bool saveScreenshot(engine::RenderBackend& backend);

    engine::Engine& world_;
    const cli::Options& options_;
    Condition firstScreenUp_;
    std::function<void()> whenShown_;
    FrameTape* tape_ = nullptr;
};

}  // namespace quenvale
