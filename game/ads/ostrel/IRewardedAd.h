#pragma once
#include <functional>

#include "game/ads/ostrel/AdRewardEventArgs.h"
#include "game/ads/ostrel/IInterstitialAd.h"

namespace Ostrel {

class IRewardedAd;

using AdRewardEventHandler = std::function<void(IRewardedAd& sender, const AdRewardEventArgs& e)>;

/// A rewarded video: an interstitial that also tells when the player has earned the reward.
class IRewardedAd : public virtual IInterstitialAd {
public:
    virtual EventToken AddOnEarnedReward(AdRewardEventHandler handler) = 0;
    virtual void RemoveOnEarnedReward(EventToken token) = 0;
};

}  // namespace Ostrel
