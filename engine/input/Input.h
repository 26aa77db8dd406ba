#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

/// A change of the primary pointer (mouse left button or first finger). Positions are in pixels
/// of the game screen, origin bottom-left, y up.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    Vec2 position;
    /// A release that ends the touch without acting on it, as a phone cancels a touch when
    /// something else takes the screen: nothing is clicked or dropped.
    bool cancelled = false;

    bool operator==(const PointerEvent&) const = default;
};

/// A pointer event at a given frame or game time, for headless runs and tests.
struct ScriptedPointerStep {
    std::int64_t frame = -1;  // applied at the start of this frame, when >= 0
    double seconds = -1.0;    // otherwise at the first frame whose game time is at or past this
    PointerEvent event;
};

/// A pointer event with the engine frame that took it (Engine::framesBegun): a recorded run's input.
struct FramedPointerEvent {
    std::int64_t frame = 0;
    PointerEvent event;

    bool operator==(const FramedPointerEvent&) const = default;
};

/// The primary pointer as the game sees it during a frame. Events queued by the window (or a
/// script, or the autoplayer) are applied at the start of the next frame, in order. Every event
/// from outside the engine comes through queue(), so a tap sees the whole of a run's input.
class Input : public EngineService {
public:
    explicit Input(Engine& engine);

    /// The engine's input; created on first use.
    static Input& current();

    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    /// The pointer went down during this frame.
    bool pointerPressedThisFrame() const { return pressedFrame_ == frame_ && frame_ != 0; }
    /// The pointer went up during this frame.
    bool pointerReleasedThisFrame() const { return releasedFrame_ == frame_ && frame_ != 0; }

    void queue(PointerEvent event) { pending_.push_back(event); }
    void press(Vec2 at) { queue({PointerEvent::Kind::Press, at}); }
    void move(Vec2 to) { queue({PointerEvent::Kind::Move, to}); }
    void release(Vec2 at) { queue({PointerEvent::Kind::Release, at}); }

    /// Plays timed pointer steps from the next frame on (replacing any earlier script).
    void playScript(std::vector<ScriptedPointerStep> steps);
    bool scriptFinished() const { return script_.empty(); }

    /// Lets go of a held pointer: listeners see a cancelled release where it stands.
    void cancelPointer();
    /// Takes the events queued so far, for a foreground that holds the pointer instead of the
    /// game; they never reach Input's state or its listeners.
    std::vector<PointerEvent> takeQueued();
    /// The pointer is down on something that is not the game: its events up to and including
    /// the next release are dropped, so the game never sees half a touch.
    void ignoreUntilRelease() { ignoringUntilRelease_ = true; }

    /// Sees every queued event in the frame that takes it, in order: applied, dropped while a
    /// touch is ignored, or taken by a foreground. Its frame is Engine::framesBegun. One tap at a
    /// time; an empty one removes it.
    using Tap = std::function<void(const FramedPointerEvent&)>;
    void setTap(Tap tap) { tap_ = std::move(tap); }

    /// Plays `events` back as a tap recorded them: each is queued at the start of its frame (also
    /// a suspended one). Events must be in frame order. Whoever feeds the player's own input (the
    /// window) stops doing so meanwhile.
    void playBack(std::vector<FramedPointerEvent> events);
    /// Recorded events not yet queued.
    std::size_t playbackLeft() const { return playback_.size(); }

    /// Observers see each applied event (the UI routes them to its widgets).
    using Listener = std::function<void(const PointerEvent&)>;
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    /// Sources run at the start of every frame, before that frame's events apply, so what they
    /// queue (the finger the keys and game controllers drive) takes effect in the same frame.
    using Source = std::function<void()>;
    void addSource(Source source) { sources_.push_back(std::move(source)); }

private:
    void beginFrame(const TimeState& time);
    void queuePlayback(std::int64_t frame);
    void tapped(const PointerEvent& event);
    void apply(const PointerEvent& event);

    bool held_ = false;
    Vec2 position_{};
    std::int64_t frame_ = 0;
    std::int64_t pressedFrame_ = -1;
    std::int64_t releasedFrame_ = -1;
    bool ignoringUntilRelease_ = false;
    std::vector<PointerEvent> pending_;
    std::deque<ScriptedPointerStep> script_;
    std::vector<Listener> listeners_;
    std::vector<Source> sources_;
    Engine& engine_;
    Tap tap_;
    std::deque<FramedPointerEvent> playback_;
};

}  // namespace engine
