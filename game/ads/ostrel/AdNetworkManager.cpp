#include "game/ads/ostrel/AdNetworkManager.h"

#include "game/ads/ostrel/AdNetworkInterstitialAd.h"
#include "game/ads/ostrel/AdNetworkRewardedAd.h"
#include "sdk/adnetwork/AdNetwork.h"

namespace Ostrel {

AdNetworkManager::AdNetworkManager() : AdNetworkManager(sdk::adnetwork::AdNetwork::current()) {}

// The network is taken once, here on the main thread: ads are also made from the network's own
// thread (a reload in a callback), where the engine's services must not be looked up.
AdNetworkManager::AdNetworkManager(sdk::adnetwork::AdNetwork& network) : _adData(NETWORK_KEY), _network(network) {}

void AdNetworkManager::Init() { _network.initialise(_adData.AppId()); }

std::shared_ptr<IInterstitialAd> AdNetworkManager::GetInterstitialAd(const std::string& zoneId) {
    return std::make_shared<AdNetworkInterstitialAd>(zoneId, _network);
}

std::shared_ptr<IRewardedAd> AdNetworkManager::GetRewardedAd(const std::string& zoneId) {
    return std::make_shared<AdNetworkRewardedAd>(zoneId, _network);
}

}  // namespace Ostrel
