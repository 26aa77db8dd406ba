/*
 * Runs one full-screen ad on a clock that grows only by the times given to frame(), and closes it
 * when a press and its release both land on the close button after the wait is over. frame()
 * handles pointer events before moving the clock; draw() packs the state into a HouseAdMoment for
 * the showcase to paint. closableSince_ holds the clock at which the button appeared, or -1 before
 * that, and times its pop. Once closed, the ad takes no more events or time.
 */
#include "sdk/adnetwork/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "sdk/adnetwork/HouseAdLayout.h"
#include "sdk/adnetwork/HouseAdShowcase.h"

namespace sdk::adnetwork {
namespace {

/// A bad length (negative, not a number) would leave the ad without a way out: it counts as none.
double sanitisedSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0; }

HouseAdLayout screenLayout() { return HouseAdLayout(engine::Screen::width(), engine::Screen::height()); }

/// Screen points (origin bottom-left, y up) to the layout's game pixels (y down).
engine::Vec2 toLayout(engine::Vec2 screen) {
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

}  // namespace

HouseAdOverlay::HouseAdOverlay(AdKind kind, const AdOverlayTiming& timing, HouseAdInventory inventory)
    : kind_(kind),
      timing_{sanitisedSeconds(timing.rewardedSeconds), sanitisedSeconds(timing.interstitialSkipSeconds)},
      showcase_(std::make_unique<HouseAdShowcase>(std::move(inventory))) {
    // With no wait the button is there from the start, so its pop is timed from 0 instead of from
    // the end of the first frame.
    if (closable()) closableSince_ = 0.0;
}

HouseAdOverlay::~HouseAdOverlay() = default;

double HouseAdOverlay::closableAt() const {
    return kind_ == AdKind::Rewarded ? timing_.rewardedSeconds : timing_.interstitialSkipSeconds;
}

// Does not look at closed_, so the answer still holds after the ad has been closed; an
// interstitial gives false however long it runs.
bool HouseAdOverlay::playedToEnd() const { return kind_ == AdKind::Rewarded && clock_ >= timing_.rewardedSeconds; }

bool HouseAdOverlay::closable() const { return !closed_ && clock_ >= closableAt(); }

int HouseAdOverlay::secondsUntilClosable() const {
    // Rounding up shows 5 for 4.2 seconds left and reaches 0 only when the wait is over.
    return static_cast<int>(std::ceil(std::max(0.0, closableAt() - clock_)));
}

float HouseAdOverlay::progress() const {
    const double length = closableAt();
    // A zero length counts as complete, which also avoids dividing by it.
    return length > 0.0 ? static_cast<float>(std::clamp(clock_ / length, 0.0, 1.0)) : 1.0f;
}

float HouseAdOverlay::closeButtonReach() const { return screenLayout().closeReach(); }

std::optional<engine::Vec2> HouseAdOverlay::closeButton() const {
    if (!closable()) return std::nullopt;
    const engine::Vec2 centre = screenLayout().closeCentre();
    return engine::Vec2{centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
}

bool HouseAdOverlay::onCloseButton(engine::Vec2 screenPoint) const {
    const HouseAdLayout layout = screenLayout();
    return (toLayout(screenPoint) - layout.closeCentre()).length() <= layout.closeReach();
}

void HouseAdOverlay::frame(float deltaSeconds, std::span<const engine::PointerEvent> events) {
    if (closed_) return;
    // The events happened while the last frame was on screen, so they meet the button as drawn then.
    for (const engine::PointerEvent& event : events) {
        handle(event);
        if (closed_) return;
    }
    // A single NaN or infinity added here would stay in the clock for good, so such steps are
    // skipped.
    if (std::isfinite(deltaSeconds) && deltaSeconds > 0.0f) clock_ += deltaSeconds;
    if (closableSince_ < 0.0 && closable()) closableSince_ = clock_;
}

void HouseAdOverlay::handle(const engine::PointerEvent& event) {
    using Kind = engine::PointerEvent::Kind;
    switch (event.kind) {
    // A press made before the button appears stays unarmed, even if the finger is still down on
    // that spot when it does.
    case Kind::Press: pressedOnClose_ = closable() && onCloseButton(event.position); break;
    case Kind::Move: break;
    case Kind::Release:
        // Only the two ends of the gesture count: sliding off and back still closes, while
        // releasing elsewhere cancels.
        if (pressedOnClose_ && closable() && onCloseButton(event.position)) closed_ = true;
        pressedOnClose_ = false;
        break;
    }
}

void HouseAdOverlay::draw(engine::RenderContext& context) {
    const HouseAdMoment moment{.kind = kind_,
                               .clock = clock_,
                               .progress = progress(),
                               .secondsLeft = secondsUntilClosable(),
                               .closable = closable(),
                               .closeShownFor = closableSince_ < 0.0 ? -1.0 : clock_ - closableSince_,
                               .playedToEnd = playedToEnd(),
                               .closePressed = pressedOnClose_};
    showcase_->draw(context, screenLayout(), moment);
}

std::shared_ptr<AdOverlay> makeHouseAd(AdKind kind, const AdOverlayTiming& timing) {
    return std::make_shared<HouseAdOverlay>(kind, timing, houseAdInventory());
}

}  // namespace sdk::adnetwork
