#pragma once
#include <memory>
#include <string>

#include "game/ads/ostrel/AdNetworkManager.h"
#include "game/ads/ostrel/IInterstitialAd.h"

namespace sdk::adnetwork {
struct NetworkError;
struct RequestCallbacks;
struct ShowCallbacks;
}  // namespace sdk::adnetwork

namespace Ostrel {

/// An interstitial of one zone on the local ad network. Made only by AdNetworkManager (always
/// held by a shared pointer): the network's pending callbacks keep it alive, so a late answer
/// still reaches its subscribers after its holder has moved on to a newer ad.
class AdNetworkManager::AdNetworkInterstitialAd : public virtual IInterstitialAd,
                                                   public std::enable_shared_from_this<AdNetworkInterstitialAd> {
public:
    AdNetworkInterstitialAd(std::string zoneId, sdk::adnetwork::AdNetwork& network);

    const std::string& ZoneId() const override { return _zoneId; }

    EventToken AddOnLoaded(AdEventHandler handler) override;
    void RemoveOnLoaded(EventToken token) override;
    EventToken AddOnStarted(AdEventHandler handler) override;
    void RemoveOnStarted(EventToken token) override;
    EventToken AddOnClosed(AdEventHandler handler) override;
    void RemoveOnClosed(EventToken token) override;
    EventToken AddOnError(AdErrorEventHandler handler) override;
    void RemoveOnError(EventToken token) override;
    EventToken AddOnLeavingApplication(AdEventHandler handler) override;
    void RemoveOnLeavingApplication(EventToken token) override;

    void Load() override;
    void Show() override;

protected:
    sdk::adnetwork::AdNetwork& network() const { return _network; }
    /// The handlers of a request: loaded and failed.
    sdk::adnetwork::RequestCallbacks requestCallbacks();
    /// The handlers of a show, without a reward.
    sdk::adnetwork::ShowCallbacks showCallbacks();

private:
    void raiseError(const sdk::adnetwork::NetworkError& error);

    std::string _zoneId;
    sdk::adnetwork::AdNetwork& _network;
    AdEvent<IInterstitialAd, EventArgs> _onLoaded;
    AdEvent<IInterstitialAd, EventArgs> _onStarted;
    AdEvent<IInterstitialAd, EventArgs> _onClosed;
    AdEvent<IInterstitialAd, AdErrorEventArgs> _onError;
    AdEvent<IInterstitialAd, EventArgs> _onLeavingApplication;  // never raised by this network
};

}  // namespace Ostrel
