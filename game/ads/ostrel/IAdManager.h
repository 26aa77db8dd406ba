#pragma once
#include <memory>
#include <string>

namespace Ostrel {

class AdData;
class IInterstitialAd;
class IRewardedAd;

/// An ad network as the game sees it: its keys, its start-up and a new ad object per request.
class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual const Ostrel::AdData& AdData() const = 0;
    virtual void Init() = 0;
    virtual std::shared_ptr<IInterstitialAd> GetInterstitialAd(const std::string& zoneId) = 0;
    virtual std::shared_ptr<IRewardedAd> GetRewardedAd(const std::string& zoneId) = 0;
};

}  // namespace Ostrel
