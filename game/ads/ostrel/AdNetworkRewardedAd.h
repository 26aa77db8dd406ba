#pragma once
#include <string>

#include "game/ads/ostrel/AdNetworkInterstitialAd.h"
#include "game/ads/ostrel/IRewardedAd.h"

namespace Ostrel {

/// A rewarded video of one zone on the local ad network.
class AdNetworkManager::AdNetworkRewardedAd : public AdNetworkManager::AdNetworkInterstitialAd, public IRewardedAd {
public:
    AdNetworkRewardedAd(std::string zoneId, sdk::adnetwork::AdNetwork& network);

    EventToken AddOnEarnedReward(AdRewardEventHandler handler) override;
    void RemoveOnEarnedReward(EventToken token) override;

    void Load() override;
    void Show() override;

private:
    AdEvent<IRewardedAd, AdRewardEventArgs> _onEarnedReward;
};

}  // namespace Ostrel
