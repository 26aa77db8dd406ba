#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Input;

/// A finger on the screen played by keys or a game controller: it goes down, slides and lifts
/// through the pointer events a real finger makes, so every rule that reads the pointer holds.
/// It never moves faster than a finger dragging across the screen: kScreenWidthsPerSecond at
/// full push, after a short ramp from kStartFraction that leaves room for small corrections.
class VirtualFinger {
public:
    /// A drag across the whole screen takes 1 / kScreenWidthsPerSecond seconds at full push.
    static constexpr float kScreenWidthsPerSecond = 1.25f;
    static constexpr float kStartFraction = 0.35f;
    static constexpr float kRampSeconds = 0.2f;
    /// Where the finger lands without a home: this far up the screen, in the middle.
    static constexpr float kDefaultHeight = 0.25f;

    explicit VirtualFinger(Input& input) : input_(input) {}

    /// Where the finger goes down to play (screen pixels, origin bottom-left), asked at each
    /// press; nothing, or no home, lands it in the middle at kDefaultHeight.
    using Home = std::function<std::optional<Vec2>()>;
    void setHome(Home home) { home_ = std::move(home); }

    /// One frame of play: down while `wantDown`, sliding by `push` (-1..1) for `deltaSeconds`.
    void play(bool wantDown, float push, float deltaSeconds);
    /// A tap on a control: down at `at` now, up at the same place on tapUp().
    bool tapDown(Vec2 at);
    void tapUp();
    /// Forgets the finger at once (the screen taken away): it must be let go before it goes down
    /// again, and no event is queued.
    void lose();

    bool down() const { return mode_ != Mode::Up; }
    bool tapping() const { return mode_ == Mode::Tap; }
    Vec2 position() const { return at_; }

private:
    enum class Mode { Up, Play, Tap };

    Vec2 landing() const;
    /// The pointer was let go by something else (a foreground took the screen, the mouse).
    bool takenAway() const;

    Input& input_;
    Home home_;
    Mode mode_ = Mode::Up;
    bool waitingForLift_ = false;
    Vec2 at_{};
    float heldSeconds_ = 0.0f;  // of the push in its current direction
    float pushSign_ = 0.0f;
};

}  // namespace engine
