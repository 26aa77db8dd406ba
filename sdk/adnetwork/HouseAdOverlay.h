#pragma once
#include <memory>
#include <optional>
#include <span>

#include "sdk/adnetwork/AdOverlay.h"
#include "sdk/adnetwork/HouseAdInventory.h"

namespace sdk::adnetwork {

class HouseAdShowcase;

/// The network's full-screen house ad: an animated showcase of the game on its own clock, a
/// progress bar, a countdown and a close button in the top-right corner that closes the ad when
/// pressed and released on it. A rewarded video's button appears once it has played for
/// rewardedSeconds; an interstitial's after interstitialSkipSeconds.
class HouseAdOverlay final : public AdOverlay {
public:
    HouseAdOverlay(AdKind kind, const AdOverlayTiming& timing, HouseAdInventory inventory);
    ~HouseAdOverlay() override;

    AdKind kind() const override { return kind_; }
    bool playedToEnd() const override;
    std::optional<engine::Vec2> closeButton() const override;
    void frame(float deltaSeconds, std::span<const engine::PointerEvent> events) override;
    void draw(engine::RenderContext& context) override;
    bool closed() const override { return closed_; }

    /// Seconds the ad has been on screen, by its own clock.
    double clock() const { return clock_; }
    /// The close button can be pressed.
    bool closable() const;
    /// Whole seconds until the close button appears (rounded up); 0 once it has.
    int secondsUntilClosable() const;
    /// How far along the ad is, 0..1: the video's play for a rewarded ad, the wait for its
    /// close button for an interstitial.
    float progress() const;
    /// Radius around closeButton() that takes a press, in screen pixels.
    float closeButtonReach() const;

private:
    void handle(const engine::PointerEvent& event);
    bool onCloseButton(engine::Vec2 screenPoint) const;
    double closableAt() const;

    AdKind kind_;
    AdOverlayTiming timing_;
    double clock_ = 0.0;
    double closableSince_ = -1.0;  // clock when the button appeared (its pop plays from there)
    bool pressedOnClose_ = false;
    bool closed_ = false;
    std::unique_ptr<HouseAdShowcase> showcase_;
};

}  // namespace sdk::adnetwork
