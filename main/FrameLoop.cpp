#include "main/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace quenvale {
namespace {

std::atomic<bool> quitSignalled{false};

void onQuitSignal(int) { quitSignalled = true; }

void installSignalHandlers() {
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
}

}  // namespace

int FrameLoop::run() {
    installSignalHandlers();
    return options_.headless ? runHeadless() : runWindowed();
}

bool FrameLoop::limitReached(std::int64_t framesRun, double secondsRun) const {
    if (options_.frames) return framesRun >= *options_.frames;
    // Half a frame of slack absorbs the rounding of summed frame times.
    if (options_.seconds) return secondsRun + 0.5 * kHeadlessFrameSeconds >= *options_.seconds;
    return false;
}

int FrameLoop::runHeadless() {
    std::int64_t framesRun = 0;
    while (!quitSignalled && !limitReached(framesRun, world_.time().frameTime)) {
        world_.runFrame(kHeadlessFrameSeconds);
        ++framesRun;
    }
    world_.sendApplicationQuit();
    engine::Log::info("headless run ended after " + std::to_string(framesRun) + " frames");
    return 0;
}

int FrameLoop::runWindowed() {
    engine::Window window;
    std::string error;
    if (!window.open("Quenvale", options_.width, options_.height, error)) {
        engine::Log::error("cannot open the window: " + error);
        std::fprintf(stderr, "quenvale: cannot open a window (%s); use --headless to run without one\n", error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto started = last;
    std::int64_t framesRun = 0;
    while (!quitSignalled && !window.quitRequested()) {
        const auto now = Clock::now();
        if (limitReached(framesRun, std::chrono::duration<double>(now - started).count())) break;
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        window.pumpEvents(world_);
        world_.runFrame(delta);
        window.present();
        ++framesRun;
    }
    world_.sendApplicationQuit();
    return 0;
}

}  // namespace quenvale
