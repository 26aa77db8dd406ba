#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"

namespace quenvale {

/// What a recorded or a replayed run adds to the frame loop: a recording notes every frame's
/// delta and the window's pauses, a replay supplies them and decides the run's length.
class FrameTape {
public:
    virtual ~FrameTape() = default;
    /// Called right before each frame with the delta the loop would run it with; returns the
    /// delta to run it with.
    virtual float beforeFrame(engine::Engine& world, float liveDelta) = 0;
    /// The window is about to send the application pause (true) or resume.
    virtual void windowPaused(engine::Engine& world, bool paused) = 0;
    /// A replay's length in frames; the window then ignores the player. Nothing for a recording.
    virtual std::optional<std::int64_t> framesToPlay() const = 0;
};

}  // namespace quenvale
