#pragma once
#include <filesystem>
#include <string>

#include "main/FrameTape.h"
#include "main/ReplayFile.h"

namespace quenvale {

/// --record: keeps what the run was started with, every frame's delta, every pointer event the
/// engine takes and every pause the window sends, and writes them as a replay file at the end.
class RunRecorder final : public FrameTape {
public:
    /// `start` holds the build, the seed, the clock, the zone, the size, the ad mode and the store.
    RunRecorder(std::filesystem::path file, replay::Recording start);

    /// Taps the engine's pointer; before its first frame.
    void attach(engine::Engine& world);
    float beforeFrame(engine::Engine& world, float liveDelta) override;
    void windowPaused(engine::Engine& world, bool paused) override;
    std::optional<std::int64_t> framesToPlay() const override { return std::nullopt; }

    /// Writes the file, ending with the record the run left in `storeFolder`; false with `error`.
    bool finish(const std::filesystem::path& storeFolder, std::string& error);
    const replay::Recording& recording() const { return recording_; }

private:
    std::filesystem::path file_;
    replay::Recording recording_;
};

}  // namespace quenvale
