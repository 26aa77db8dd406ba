#pragma once
#include <memory>
#include <string>

#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/IAdManager.h"

namespace sdk::adnetwork {
class AdNetwork;
}

namespace Ostrel {

/// The ad manager over the local ad network (sdk::adnetwork): its callbacks become the events of
/// the ad object that asked, raised on the network's thread.
class AdNetworkManager : public IAdManager {
public:
    /// The key of this network in the ad settings.
    static constexpr const char* NETWORK_KEY = "AdNetwork";

    class AdNetworkInterstitialAd;
    class AdNetworkRewardedAd;

    /// Over the running engine's network.
    AdNetworkManager();
    explicit AdNetworkManager(sdk::adnetwork::AdNetwork& network);

    const Ostrel::AdData& AdData() const override { return _adData; }
    /// Starts the network with the application key.
    void Init() override;
    /// A new ad object for the zone each call; nothing is requested until its Load.
    std::shared_ptr<IInterstitialAd> GetInterstitialAd(const std::string& zoneId) override;
    std::shared_ptr<IRewardedAd> GetRewardedAd(const std::string& zoneId) override;

private:
    Ostrel::AdData _adData;
    sdk::adnetwork::AdNetwork& _network;
};

}  // namespace Ostrel
