#pragma once
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/platform/Foreground.h"

namespace sdk::adnetwork {

enum class AdKind { Interstitial, Rewarded };

/// A full-screen ad as the network shows it: a house ad over the game with its own clock.
/// A rewarded video plays for its length with a progress bar and a countdown; its close button
/// appears once it has played to the end. An interstitial can be closed after a few seconds.
class AdOverlay : public engine::Foreground {
public:
    virtual AdKind kind() const = 0;
    /// A rewarded video has played to its end: closing it earns the reward.
    virtual bool playedToEnd() const = 0;
    /// The close button's centre in screen pixels of the game area (origin bottom-left, y up)
    /// while it can be pressed; nothing before that.
    virtual std::optional<engine::Vec2> closeButton() const = 0;
    std::optional<engine::Vec2> dismissButton() const override { return closeButton(); }
};

struct AdOverlayTiming {
    double rewardedSeconds = 15.0;     // a rewarded video's length
    double interstitialSkipSeconds = 5.0;  // an interstitial's close button appears after this
};

/// The network's house ad of `kind`, drawn from the inventory the content registered.
std::shared_ptr<AdOverlay> makeHouseAd(AdKind kind, const AdOverlayTiming& timing);

}  // namespace sdk::adnetwork
