#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "main/FrameTape.h"
#include "main/ReplayFile.h"

namespace quenvale {

/// --replay: runs the recorded frames with their deltas, the recorded pointer alone driving the
/// game's and the recorded pauses sent, then checks the saved record against the recorded one.
class RunReplayer final : public FrameTape {
public:
    explicit RunReplayer(replay::Recording recording);

    /// Reads and checks the file for this build; nothing, with `error` (one line naming the file
    /// and what is wrong with it), when it is refused.
    static std::optional<RunReplayer> load(const std::filesystem::path& file, const replay::Build& running,
                                           std::string& error, std::string& warning);

    const replay::Recording& recording() const { return recording_; }
    /// Hands the recorded pointer events to the engine's input; before its first frame.
    void attach(engine::Engine& world) const;
    float beforeFrame(engine::Engine& world, float liveDelta) override;
    void windowPaused(engine::Engine&, bool) override {}
    std::optional<std::int64_t> framesToPlay() const override { return recording_.frames(); }

    /// After the run: 0 when it played every frame and left the recorded record in `dataDir`'s
    /// store, else 1; says which on `out`. A differing record is written beside the store as
    /// replay-expected-record for comparison.
    int finish(const std::filesystem::path& dataDir, std::int64_t framesRun, std::ostream& out) const;

private:
    replay::Recording recording_;
    std::vector<replay::InputEvent> pauses_;  // and resumes
    std::size_t nextPause_ = 0;
    std::size_t deltaRun_ = 0;
    std::int64_t usedOfRun_ = 0;
};

}  // namespace quenvale
