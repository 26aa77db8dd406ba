/*
 * Turns queued key and controller events into held states, then shares these between the virtual
 * finger and the UI. Each frame applies the queue, settles who owns a new press, sends navigation
 * actions and finally plays the finger. Ownership is decided when a press begins and kept until
 * release, so a press can't change sides when a menu opens or closes. While a foreground suspends
 * the game, runSuspendedFrame replaces the normal frame and marks what is still held as spent.
 */
#include "engine/input/Controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"

namespace engine {
namespace {

/// The stick's push beyond the dead zone, scaled back to 0..1 so the finger starts gently.
float beyondDeadZone(float value) {
    const float size = std::abs(value);
    // Written as a negated comparison so that NaN also gives 0. Past the zone, 0.625 becomes
    // (0.625 - 0.25) / 0.75 = 0.5.
    if (!(size > Controls::kStickDeadZone)) return 0.0f;
    const float scaled = std::min(1.0f, (size - Controls::kStickDeadZone) / (1.0f - Controls::kStickDeadZone));
    return std::copysign(scaled, value);
}

}  // namespace

Controls::Controls(Engine& engine) : engine_(engine), input_(engine.service<Input>()), finger_(input_) {
    input_.addSource([this] { frame(); });
}

Controls& Controls::current() { return Engine::current().service<Controls>(); }

float Controls::horizontal() const {
    // Opposite keys cancel to 0, and the stick then decides.
    const float keys = static_cast<float>((held(Key::Right) || held(Key::D) || held(PadButton::DpadRight)) -
                                          (held(Key::Left) || held(Key::A) || held(PadButton::DpadLeft)));
    if (keys != 0.0f) return keys;
    return beyondDeadZone(axis(PadAxis::LeftX));
}

bool Controls::fireHeld() const {
    return held(Key::Space) || axis(PadAxis::TriggerRight) > kTriggerDown || axis(PadAxis::TriggerLeft) > kTriggerDown ||
           (held(PadButton::A) && padAOwner_ == Owner::Finger);
}

Controls::Direction Controls::navigationDirection() const {
    const bool up = held(Key::Up) || held(Key::W) || held(PadButton::DpadUp);
    const bool down = held(Key::Down) || held(Key::S) || held(PadButton::DpadDown);
    const bool left = held(Key::Left) || held(Key::A) || held(PadButton::DpadLeft);
    const bool right = held(Key::Right) || held(Key::D) || held(PadButton::DpadRight);
    // Up and Down together cancel out, and a vertical key wins over a sideways one.
    if (up != down) return up ? Direction::Up : Direction::Down;
    if (left != right) return left ? Direction::Left : Direction::Right;
    const float x = axis(PadAxis::LeftX), y = axis(PadAxis::LeftY);
    if (std::max(std::abs(x), std::abs(y)) < kStickNavigation) return Direction::None;
    // The stronger axis decides, and a tie goes to the vertical one.
    if (std::abs(y) >= std::abs(x)) return y > 0.0f ? Direction::Up : Direction::Down;
    return x < 0.0f ? Direction::Left : Direction::Right;
}

bool Controls::applyPending() {
    bool controlUsed = false;
    std::vector<Event> events;
    // Swapping the queue out first leaves events queued by a callback for the next call and keeps
    // this loop's iteration valid.
    events.swap(pending_);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Key:
                if (e.code < keys_.size()) keys_[e.code] = e.value != 0.0f;
                controlUsed = true;
                break;
            case Event::Kind::PadButton:
                if (e.code < buttons_.size()) buttons_[e.code] = e.value != 0.0f;
                controlUsed = true;
                break;
            case Event::Kind::PadAxis:
                // NaN from a broken driver reads as the stick at rest.
                if (e.code < axes_.size()) axes_[e.code] = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
                // Drift inside the dead zone doesn't count as using the controller.
                controlUsed = controlUsed || std::abs(e.value) > kStickDeadZone;
                break;
            case Event::Kind::ReleaseAll:
                keys_.fill(false);
                buttons_.fill(false);
                axes_.fill(0.0f);
                break;
            case Event::Kind::PointerDevice:
                // The last device in the queue wins: a key followed by the mouse reports only the
                // mouse.
                controlUsed = false;
                if (navigation_.used) navigation_.used(false);
                break;
        }
    }
    if (controlUsed && navigation_.used) navigation_.used(true);
    return controlUsed;
}

void Controls::act(NavAction action) const {
    if (navigation_.act) navigation_.act(action);
}

// A finger already down keeps new presses away from the UI.
bool Controls::uiClaims() const { return !finger_.down() && navigation_.claims && navigation_.claims(); }

void Controls::routeEdges(bool& was, bool now, NavAction down, std::optional<NavAction> up) const {
    if (now == was) return;
    was = now;
    if (now) act(down);
    else if (up) act(*up);
}

void Controls::routeDirections(double now) {
    // Ownership starts at the dead zone, well before the stick is far enough over to count as a
    // menu direction. It ends only when the horizontal value returns to 0.
    const bool horizontalHeld = horizontal() != 0.0f;
    if (!horizontalHeld) horizontalOwner_ = Owner::None;
    else if (horizontalOwner_ == Owner::None) horizontalOwner_ = uiClaims() ? Owner::Ui : Owner::Finger;

    Direction direction = navigationDirection();
    // A sideways push that plays the finger is not the menus'.
    if ((direction == Direction::Left || direction == Direction::Right) && horizontalOwner_ != Owner::Ui)
        direction = Direction::None;
    if (direction == Direction::None || finger_.down()) {
        // Forgetting the direction makes one that is still held count as fresh once the finger
        // lifts.
        heldDirection_ = Direction::None;
        return;
    }
    const bool fresh = direction != heldDirection_;
    if (!fresh && now < nextRepeat_) return;
    // Repeats keep to their beat, not to the frame they happened to fall in.
    nextRepeat_ = fresh ? now + kRepeatDelay : nextRepeat_ + kRepeatInterval;
    heldDirection_ = direction;
    switch (direction) {
        case Direction::Up: act(NavAction::Up); break;
        case Direction::Down: act(NavAction::Down); break;
        case Direction::Left: act(NavAction::Left); break;
        case Direction::Right: act(NavAction::Right); break;
        case Direction::None: break;
    }
}

void Controls::frame() {
    applyPending();
    const double now = engine_.time().frameTime;
    const bool padA = held(PadButton::A);
    // Settled before the edges are routed, because submitHeld and fireHeld both depend on who owns
    // A.
    if (padA && !padAWasHeld_) padAOwner_ = uiClaims() ? Owner::Ui : Owner::Finger;
    if (!padA) padAOwner_ = Owner::None;
    padAWasHeld_ = padA;

    routeDirections(now);
    routeEdges(nextWas_, nextHeld(), NavAction::Next, std::nullopt);
    routeEdges(previousWas_, previousHeld(), NavAction::Previous, std::nullopt);
    routeEdges(submitWas_, submitHeld(), NavAction::SubmitDown, NavAction::SubmitUp);
    routeEdges(backWas_, backHeld(), NavAction::BackDown, NavAction::BackUp);

    const bool play = fireHeld() || horizontalOwner_ == Owner::Finger;
    // A finger held by fire alone stays in place, even while the UI owns the sideways push.
    finger_.play(play, horizontalOwner_ == Owner::Finger ? horizontal() : 0.0f, engine_.time().frameDeltaTime);
}

bool Controls::runSuspendedFrame() {
    applyPending();
    finger_.lose();
    // A is read directly here, since submitHeld accepts it only when the UI owns the press.
    const bool submit = submitHeld() || held(PadButton::A);
    const bool close = (submit && !submitWas_) || (backHeld() && !backWas_);
    submitWas_ = submit;
    backWas_ = backHeld();
    // What is held meanwhile belongs to the foreground: none of it acts once the game is back,
    // until it is let go.
    padAWasHeld_ = held(PadButton::A);
    padAOwner_ = padAWasHeld_ ? Owner::Spent : Owner::None;
    horizontalOwner_ = horizontal() != 0.0f ? Owner::Spent : Owner::None;
    heldDirection_ = navigationDirection();
    // A direction held across the return is not fresh and never reaches this time, so it can't
    // repeat; a changed direction sets a normal delay again.
    nextRepeat_ = std::numeric_limits<double>::infinity();
    return close;
}

}  // namespace engine
