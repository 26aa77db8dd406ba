#pragma once
#include <functional>
#include <string>

#include "game/ads/ostrel/AdErrorEventArgs.h"
#include "game/ads/ostrel/AdEvent.h"
#include "game/ads/ostrel/EventArgs.h"

namespace Ostrel {

class IInterstitialAd;

using AdEventHandler = std::function<void(IInterstitialAd& sender, const EventArgs& e)>;
using AdErrorEventHandler = std::function<void(IInterstitialAd& sender, const AdErrorEventArgs& e)>;

/// A full-screen ad of one zone: load it, then show it. Events may arrive on any thread; each
/// Add returns the token its Remove takes.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    virtual const std::string& ZoneId() const = 0;

    virtual EventToken AddOnLoaded(AdEventHandler handler) = 0;
    virtual void RemoveOnLoaded(EventToken token) = 0;
    virtual EventToken AddOnStarted(AdEventHandler handler) = 0;
    virtual void RemoveOnStarted(EventToken token) = 0;
    virtual EventToken AddOnClosed(AdEventHandler handler) = 0;
    virtual void RemoveOnClosed(EventToken token) = 0;
    virtual EventToken AddOnError(AdErrorEventHandler handler) = 0;
    virtual void RemoveOnError(EventToken token) = 0;
    virtual EventToken AddOnLeavingApplication(AdEventHandler handler) = 0;
    virtual void RemoveOnLeavingApplication(EventToken token) = 0;

    virtual void Load() = 0;
    virtual void Show() = 0;
};

}  // namespace Ostrel
