/*
 * Translates the ad network's callbacks into events that game code can subscribe to. Load and Show
 * pass the network the zone id with a set of closures, and each closure raises the matching event
 * with this ad as sender. The closures share ownership of the ad, so it lives until the network
 * drops them. Failures of a request and of a show end in the same error event.
 */
#include "game/ads/ostrel/AdNetworkInterstitialAd.h"

#include <utility>

#include "sdk/adnetwork/AdNetwork.h"

namespace Ostrel {

namespace adnetwork = sdk::adnetwork;

// The network is kept by reference and must outlive every ad made over it.
AdNetworkManager::AdNetworkInterstitialAd::AdNetworkInterstitialAd(std::string zoneId, adnetwork::AdNetwork& network)
    : _zoneId(std::move(zoneId)), _network(network) {}

// The token belongs to this event alone. Each event counts from 1, so the first loaded handler and
// the first error handler both get token 1, and passing one to the wrong Remove method would end
// another subscription.
EventToken AdNetworkManager::AdNetworkInterstitialAd::AddOnLoaded(AdEventHandler handler) {
    return _onLoaded.Subscribe(std::move(handler));
}
void AdNetworkManager::AdNetworkInterstitialAd::RemoveOnLoaded(EventToken token) { _onLoaded.Unsubscribe(token); }

EventToken AdNetworkManager::AdNetworkInterstitialAd::AddOnStarted(AdEventHandler handler) {
    return _onStarted.Subscribe(std::move(handler));
}
void AdNetworkManager::AdNetworkInterstitialAd::RemoveOnStarted(EventToken token) { _onStarted.Unsubscribe(token); }

EventToken AdNetworkManager::AdNetworkInterstitialAd::AddOnClosed(AdEventHandler handler) {
    return _onClosed.Subscribe(std::move(handler));
}
void AdNetworkManager::AdNetworkInterstitialAd::RemoveOnClosed(EventToken token) { _onClosed.Unsubscribe(token); }

EventToken AdNetworkManager::AdNetworkInterstitialAd::AddOnError(AdErrorEventHandler handler) {
    return _onError.Subscribe(std::move(handler));
}
void AdNetworkManager::AdNetworkInterstitialAd::RemoveOnError(EventToken token) { _onError.Unsubscribe(token); }

EventToken AdNetworkManager::AdNetworkInterstitialAd::AddOnLeavingApplication(AdEventHandler handler) {
    return _onLeavingApplication.Subscribe(std::move(handler));
}
void AdNetworkManager::AdNetworkInterstitialAd::RemoveOnLeavingApplication(EventToken token) {
    _onLeavingApplication.Unsubscribe(token);
}

void AdNetworkManager::AdNetworkInterstitialAd::Load() { _network.requestInterstitial(_zoneId, requestCallbacks()); }

void AdNetworkManager::AdNetworkInterstitialAd::Show() { _network.show(_zoneId, showCallbacks()); }

adnetwork::RequestCallbacks AdNetworkManager::AdNetworkInterstitialAd::requestCallbacks() {
    // shared_from_this needs a shared pointer to own the ad already; on an ad made any other way
    // it throws std::bad_weak_ptr.
    auto self = shared_from_this();
    return {
        .loaded = [self](const std::string&) { self->_onLoaded.Raise(*self, [] { return EventArgs::Empty; }); },
        .failed = [self](const adnetwork::NetworkError& error) { self->raiseError(error); },
    };
}

adnetwork::ShowCallbacks AdNetworkManager::AdNetworkInterstitialAd::showCallbacks() {
    auto self = shared_from_this();
    return {
        .opened = [self](const std::string&) { self->_onStarted.Raise(*self, [] { return EventArgs::Empty; }); },
        .closed = [self](const std::string&) { self->_onClosed.Raise(*self, [] { return EventArgs::Empty; }); },
        .rewardEarned = nullptr,
        .failed = [self](const adnetwork::NetworkError& error) { self->raiseError(error); },
    };
}

void AdNetworkManager::AdNetworkInterstitialAd::raiseError(const adnetwork::NetworkError& error) {
    // The arguments are built and delivered before Raise returns, so capturing error by reference
    // is enough. Subscribers can tell a failed request from a failed show only by the message, as
    // the code is the same for both.
    _onError.Raise(*this, [&error] { return AdErrorEventArgs(AdError::GeneralError, error.message); });
}

}  // namespace Ostrel
