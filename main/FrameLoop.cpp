#include "main/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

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
    if (const auto frames = tape_ ? tape_->framesToPlay() : std::nullopt) return framesRun >= *frames;
    if (options_.frames) return framesRun >= *options_.frames;
    // Half a frame of slack absorbs the rounding of summed frame times.
    if (options_.seconds) return secondsRun + 0.5 * kHeadlessFrameSeconds >= *options_.seconds;
    return false;
}

void FrameLoop::runFrame(float liveDelta) {
    world_.runFrame(tape_ ? tape_->beforeFrame(world_, liveDelta) : liveDelta);
}

int FrameLoop::runHeadless() {
    auto& renderer = world_.service<engine::RenderSystem>();
    const bool keepFrame = options_.screenshot.has_value();
    // The start-up configuration gave a screenshot run its offscreen surface.
    if (keepFrame && !renderer.backend()->drawsPixels()) {
        std::fprintf(stderr, "quenvale: cannot draw offscreen for the screenshot\n");
        return 1;
    }
    renderer.setDrawing(false);  // only the frame that is kept gets drawn

    std::int64_t framesRun = 0;
    // Summed as the game's clock is, but also while an ad holds the screen and the game's
    // clock stands still, so that every run ends.
    double secondsRun = 0.0;
    while (!quitSignalled && !limitReached(framesRun, secondsRun)) {
        // Draw the frame after which the run will stop.
        renderer.setDrawing(keepFrame && limitReached(framesRun + 1, secondsRun + kHeadlessFrameSeconds));
        runFrame(kHeadlessFrameSeconds);
        secondsRun += kHeadlessFrameSeconds;
        ++framesRun;
    }
    if (keepFrame && renderer.framesDrawn() == 0) renderer.renderFrame();  // stopped by a signal
    world_.sendApplicationQuit();
    engine::Log::info("headless run ended after " + std::to_string(framesRun) + " frames");
    return keepFrame && !saveScreenshot(*renderer.backend()) ? 1 : 0;
}

void FrameLoop::runUnshownFrames(Clock::time_point started, Clock::time_point& last, std::int64_t& framesRun) {
    if (!firstScreenUp_) return;
    // No renderer yet: the frames still make every picture they show, for it to upload.
    world_.service<engine::RenderSystem>().setBackend(std::make_unique<engine::PreparingRenderBackend>());
    while (!quitSignalled && framesRun < kMaxUnshownFrames && !firstScreenUp_()) {
        const auto now = Clock::now();
        if (limitReached(framesRun, std::chrono::duration<double>(now - started).count())) return;
        runFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        ++framesRun;
    }
}

void FrameLoop::shown() {
    if (!whenShown_) return;
    auto callback = std::move(whenShown_);
    whenShown_ = nullptr;
    callback();
}

int FrameLoop::runWindowed() {
    engine::Window window;
    std::string error;
    const auto started = Clock::now();
    auto last = started;
    std::int64_t framesRun = 0;
    if (tape_) {
        window.ignorePlayerInput(tape_->framesToPlay().has_value());
        window.setPauseTap([this](bool paused) { tape_->windowPaused(world_, paused); });
    }
    bool opened = window.startVideo(error);
    if (opened) {
        // SDL's hints are not safe to read on one thread while another sets them, as opening the
        // window does: the sound device, which reads them, opens here first.
        world_.service<engine::AudioSystem>();
        // Making the renderer is mostly the GL driver's start-up: the game boots meanwhile.
        std::thread boot([&] { runUnshownFrames(started, last, framesRun); });
        opened = window.open("Quenvale", options_.width, options_.height, error);
        boot.join();
    }
    if (!opened) {
        engine::Log::error("cannot open the window: " + error);
        std::fprintf(stderr, "quenvale: cannot open a window (%s); use --headless to run without one\n", error.c_str());
        return 1;
    }
    window.setIcon(windowIcon_);
    auto& renderer = world_.service<engine::RenderSystem>();
    renderer.setBackend(
        std::make_unique<engine::SdlRenderBackend>(window.renderer(), engine::Screen::width(), engine::Screen::height()));
    if (framesRun > 0) {
        engine::Log::info("first screen up after " + std::to_string(framesRun) + " frames, shown " +
                          std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()) +
                          " ms after the window was asked for");
        renderer.renderFrame();  // the last unshown frame, now that it can be seen
        shown();
        window.pace();
    }

    while (!quitSignalled && !window.quitRequested()) {
        const auto now = Clock::now();
        if (limitReached(framesRun, std::chrono::duration<double>(now - started).count())) break;
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        window.pumpEvents(world_);
        runFrame(delta);
        shown();
        window.pace();
        ++framesRun;
    }
    world_.sendApplicationQuit();
    if (!options_.screenshot) return 0;
    // The window's pixels are scaled to its size; draw the final state once more at --size.
    auto offscreen = offscreenBackend();
    if (!offscreen) return 1;
    renderer.setBackend(std::move(offscreen));
    renderer.renderFrame();
    return saveScreenshot(*renderer.backend()) ? 0 : 1;
}

std::unique_ptr<engine::SdlRenderBackend> FrameLoop::offscreenBackend() const {
    return engine::SdlRenderBackend::offscreen(options_.width, options_.height, engine::Screen::width(),
                                               engine::Screen::height());
}

bool FrameLoop::saveScreenshot(engine::RenderBackend& backend) {
    engine::Image pixels;
    std::string error;
    if (!backend.readPixels(pixels) || !engine::writePng(pixels, options_.screenshot->string(), error)) {
        std::fprintf(stderr, "quenvale: cannot write the screenshot %s: %s\n", options_.screenshot->c_str(),
                     error.empty() ? "nothing was drawn" : error.c_str());
        return false;
    }
    engine::Log::info("screenshot written to " + options_.screenshot->string());
    return true;
}

}  // namespace quenvale
