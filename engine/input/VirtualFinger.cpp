#include "engine/input/VirtualFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

Vec2 VirtualFinger::landing() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    Vec2 at{width * 0.5f, height * kDefaultHeight};
    if (home_)
        if (const std::optional<Vec2> home = home_(); home && std::isfinite(home->x) && std::isfinite(home->y))
            at = *home;
    return {std::clamp(at.x, 0.0f, width), std::clamp(at.y, 0.0f, height)};
}

bool VirtualFinger::takenAway() const { return mode_ != Mode::Up && !input_.pointerHeld(); }

void VirtualFinger::lose() {
    if (mode_ != Mode::Up) waitingForLift_ = true;
    mode_ = Mode::Up;
}

void VirtualFinger::play(bool wantDown, float push, float deltaSeconds) {
    if (mode_ == Mode::Tap) return;
    if (takenAway()) lose();
    if (waitingForLift_) {
        waitingForLift_ = wantDown;
        return;
    }
    if (mode_ == Mode::Up) {
        // A finger already on the screen (the mouse) keeps it.
        if (!wantDown || input_.pointerHeld()) return;
        at_ = landing();
        heldSeconds_ = 0.0f;
        pushSign_ = 0.0f;
        mode_ = Mode::Play;
        input_.press(at_);
        return;
    }
    if (!wantDown) {
        mode_ = Mode::Up;
        input_.release(at_);
        return;
    }
    // A push starts gently, and again on turning round.
    const float sign = push > 0.0f ? 1.0f : push < 0.0f ? -1.0f : 0.0f;
    if (sign != pushSign_) heldSeconds_ = 0.0f;
    pushSign_ = sign;
    if (sign == 0.0f) return;
    heldSeconds_ += deltaSeconds;
    const float ramp = std::min(1.0f, kStartFraction + (1.0f - kStartFraction) * heldSeconds_ / kRampSeconds);
    const float width = static_cast<float>(Screen::width());
    const float step = std::clamp(push, -1.0f, 1.0f) * ramp * kScreenWidthsPerSecond * width * deltaSeconds;
    const float x = std::clamp(at_.x + step, 0.0f, width);
    if (x == at_.x) return;
    at_.x = x;
    input_.move(at_);
}

bool VirtualFinger::tapDown(Vec2 at) {
    if (takenAway()) lose();
    if (mode_ != Mode::Up || waitingForLift_ || input_.pointerHeld()) return false;
    at_ = at;
    mode_ = Mode::Tap;
    input_.press(at_);
    return true;
}

void VirtualFinger::tapUp() {
    if (mode_ != Mode::Tap) return;
    mode_ = Mode::Up;
    // Also when the press is still queued (a tap within one frame); a release of a pointer that
    // is already up (taken by a foreground) does nothing.
    input_.release(at_);
}

}  // namespace engine
