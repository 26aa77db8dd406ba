#pragma once
#include <memory>
#include <optional>
#include <span>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

class RenderContext;

/// Something outside the game that holds the whole screen for a while, as another app's screen
/// does on a phone (a full-screen ad). While one shows, the game's frames are suspended: no game
/// time passes, no behaviour, physics step, routine or tween runs, the game's sound is paused and
/// the pointer belongs to the foreground alone. Esc, Enter or a controller's A or B taps its
/// dismiss button. It keeps its own clock, advanced by the frames.
class Foreground {
public:
    virtual ~Foreground() = default;
    /// One frame of the foreground's own clock, with the pointer events of that frame (screen
    /// pixels of the game area, origin bottom-left, y up, as Input reports them).
    virtual void frame(float deltaSeconds, std::span<const PointerEvent> events) = 0;
    /// Draws the whole game area (the bars around it stay the engine's).
    virtual void draw(RenderContext& context) = 0;
    /// True once it has closed; the game's frames resume in the next frame.
    virtual bool closed() const = 0;
    /// Where a tap closes it now (screen pixels of the game area, origin bottom-left), for the
    /// keys and game controllers; nothing while it cannot be closed.
    virtual std::optional<Vec2> dismissButton() const { return std::nullopt; }
};

/// Shows foregrounds over the game. A foreground opened during a frame takes the screen at the
/// start of the next one: the pointer is let go (a held press is cancelled as a release), the
/// application pause hooks run and the game's sound pauses. When it has closed, the resume hooks
/// run at the start of the next frame, the sound resumes, and that frame is the game's again.
class ForegroundHost : public EngineService {
public:
    explicit ForegroundHost(Engine& engine);
    ~ForegroundHost() override;

    static ForegroundHost& current();

    /// Queues `foreground` to take the screen at the start of the next frame; one at a time
    /// (opening another while one is queued or showing replaces nothing and returns false).
    bool open(std::shared_ptr<Foreground> foreground);
    /// A foreground is queued or on screen.
    bool busy() const;
    /// The foreground on screen, or null.
    Foreground* showing() const;

    void shutDown() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
