#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/LocalClock.h"

namespace engine {

enum class AudioBackendKind {
    Recording,  // silent, records every call: headless runs and tests
    Mixer,      // the sound device through SDL_mixer
};

enum class RenderBackendKind {
    Null,       // draws nothing
    Offscreen,  // draws into a software surface at the output size, for screenshots
    Window,     // the window's renderer, installed by whoever opens the window
};

/// The game's screen in pixels: the size everything is laid out and drawn at.
struct ScreenSize {
    int width = 720;
    int height = 1280;

    bool operator==(const ScreenSize&) const = default;
};

/// Folders on disk the engine works in. Empty means none: nothing is read or written there.
struct StartupFolders {
    /// The data dir; the settings store lives in <data>/store.
    std::filesystem::path data;
    /// Generated pictures and sounds kept between runs (see AssetCache); empty makes them afresh.
    std::filesystem::path cache;
};

/// Everything a run of the engine is started with. Main builds it from the command line, tests
/// and benchmarks from their fixtures; the engine made from it owns what would otherwise be
/// process-wide settings, and they end with it.
struct StartupConfig {
    /// Seeds the process random generator when the engine starts; nullopt leaves it as it is.
    std::optional<std::uint64_t> seed;
    ScreenSize screen;
    /// The window or screenshot the screen is shown in, when its size differs: the screen sits
    /// in its largest centred area and the rest shows bars.
    std::optional<ScreenSize> output;
    AudioBackendKind audio = AudioBackendKind::Recording;
    RenderBackendKind render = RenderBackendKind::Null;
    StartupFolders folders;
    /// Names the content that generates the assets: cached ones of another version are remade.
    std::string contentVersion;
    /// Local wall-clock time while the engine runs; empty reads the system clock.
    LocalClock::Source clock;

    /// A clock that reads `startTicks` when the engine starts and then moves on with its game time.
    static LocalClock::Source clockStartingAt(std::int64_t startTicks);
};

}  // namespace engine
