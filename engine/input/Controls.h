#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/VirtualFinger.h"

namespace engine {

class Input;

/// The keys the game reads; the platform backend maps the physical ones onto these.
enum class Key : std::uint8_t { Left, Right, Up, Down, A, D, W, S, Space, Enter, Escape, Tab, Shift, Count };
/// A game controller's buttons, in the positions of the common layout (A at the bottom).
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
/// A game controller's axes: sticks from -1 to 1 (y up), triggers from 0 to 1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, TriggerLeft, TriggerRight, Count };

/// What the keys and controllers ask of the menus and dialogs.
enum class NavAction : std::uint8_t {
    Up, Down, Left, Right,  // move the focus
    Next, Previous,         // the focus in reading order (Tab, Shift+Tab, shoulder buttons)
    SubmitDown, SubmitUp,   // Enter or A on the focused control
    BackDown, BackUp,       // Esc or B: the open dialog's own way out
};

/// The keyboard and game controllers. Their events are queued by the platform backend (or a
/// test) and applied at the start of the next frame, in order; then they drive one finger of
/// the pointer (VirtualFinger), so everything the game does with a finger holds for them.
///
/// Left/Right (arrows, A/D, d-pad, left stick) slide the finger and Space, a trigger or A holds
/// it down; a phone has no way to move the cannon without the finger, so moving holds it too.
/// While the finger is up and the UI claims navigation (a menu or dialog with controls on
/// screen), a new press of Left/Right or A goes to the UI instead, and stays the UI's until let
/// go; Up/Down, Tab, Enter and Esc/B always go to the UI, which ignores them while the finger
/// plays.
class Controls : public EngineService {
public:
    explicit Controls(Engine& engine);

    static Controls& current();

    /// Applied at the start of the next frame.
    void keyDown(Key key) { queue({Event::Kind::Key, static_cast<std::uint8_t>(key), 1.0f}); }
    void keyUp(Key key) { queue({Event::Kind::Key, static_cast<std::uint8_t>(key), 0.0f}); }
    void padButtonDown(PadButton button) { queue({Event::Kind::PadButton, static_cast<std::uint8_t>(button), 1.0f}); }
    void padButtonUp(PadButton button) { queue({Event::Kind::PadButton, static_cast<std::uint8_t>(button), 0.0f}); }
    void padAxis(PadAxis axis, float value) { queue({Event::Kind::PadAxis, static_cast<std::uint8_t>(axis), value}); }
    /// Everything let go (the window lost the focus, a controller was unplugged).
    void releaseAll() { queue({Event::Kind::ReleaseAll, 0, 0.0f}); }
    /// The mouse or a touch was used: the focus ring has no business on screen then.
    void pointerDeviceUsed() { queue({Event::Kind::PointerDevice, 0, 0.0f}); }

    bool held(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    bool held(PadButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
    float axis(PadAxis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
    /// -1 (left) to 1 (right): keys and d-pad at full, the stick beyond its dead zone.
    float horizontal() const;

    VirtualFinger& finger() { return finger_; }

    /// How the UI takes part: `claims` tells whether it navigates now (asked at a press only),
    /// `act` receives its actions, `used` hears which device was used last (true: keys or a
    /// controller, false: the mouse or a touch).
    struct Navigation {
        std::function<bool()> claims;
        std::function<void(NavAction)> act;
        std::function<void(bool)> used;
    };
    void setNavigation(Navigation navigation) { navigation_ = std::move(navigation); }

    /// For a foreground that holds the screen (the game's frames suspended): applies the queued
    /// events and lets go of the finger; true when Esc, B, Enter or A went down, which asks the
    /// foreground to close.
    bool runSuspendedFrame();

    static constexpr float kStickDeadZone = 0.25f;
    /// A stick pushed this far counts as a direction for the menus.
    static constexpr float kStickNavigation = 0.5f;
    static constexpr float kTriggerDown = 0.5f;
    /// A held direction repeats in menus after this delay, then at this interval.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;

private:
    struct Event {
        enum class Kind : std::uint8_t { Key, PadButton, PadAxis, ReleaseAll, PointerDevice };
        Kind kind;
        std::uint8_t code;
        float value;
    };
    /// Who a press belongs to until it is let go; a spent one acts for nobody.
    enum class Owner : std::uint8_t { None, Finger, Ui, Spent };
    enum class Direction : std::uint8_t { None, Up, Down, Left, Right };

    void queue(Event event) { pending_.push_back(event); }
    /// Applies the queued events; true when any came from the keys or a controller.
    bool applyPending();
    void frame();
    void act(NavAction action) const;
    bool uiClaims() const;

    bool fireHeld() const;
    bool submitHeld() const { return held(Key::Enter) || (held(PadButton::A) && padAOwner_ == Owner::Ui); }
    bool backHeld() const { return held(Key::Escape) || held(PadButton::B); }
    bool nextHeld() const { return (held(Key::Tab) && !held(Key::Shift)) || held(PadButton::RightShoulder); }
    bool previousHeld() const { return (held(Key::Tab) && held(Key::Shift)) || held(PadButton::LeftShoulder); }
    /// The direction the menus see: keys and d-pad, else the stick pushed far enough.
    Direction navigationDirection() const;
    void routeDirections(double now);
    /// Acts on a change of `now`: `down` when it goes down, `up` (if any) when let go.
    void routeEdges(bool& was, bool now, NavAction down, std::optional<NavAction> up) const;

    Engine& engine_;
    Input& input_;
    VirtualFinger finger_;
    Navigation navigation_;
    std::vector<Event> pending_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> buttons_{};
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes_{};

    Owner horizontalOwner_ = Owner::None;
    Owner padAOwner_ = Owner::None;
    bool padAWasHeld_ = false;
    Direction heldDirection_ = Direction::None;
    double nextRepeat_ = 0.0;
    bool submitWas_ = false;
    bool backWas_ = false;
    bool nextWas_ = false;
    bool previousWas_ = false;
};

}  // namespace engine
