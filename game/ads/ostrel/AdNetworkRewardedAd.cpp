/*
 * Extends the interstitial with a reward event: Load and Show reuse the inherited request and show
 * callbacks, and Show adds one more that raises the event with the default type and amount.
 */
#include "game/ads/ostrel/AdNetworkRewardedAd.h"

#include <memory>
#include <utility>

#include "sdk/adnetwork/AdNetwork.h"

namespace Ostrel {

AdNetworkManager::AdNetworkRewardedAd::AdNetworkRewardedAd(std::string zoneId, sdk::adnetwork::AdNetwork& network)
    : AdNetworkInterstitialAd(std::move(zoneId), network) {}

EventToken AdNetworkManager::AdNetworkRewardedAd::AddOnEarnedReward(AdRewardEventHandler handler) {
    return _onEarnedReward.Subscribe(std::move(handler));
}
void AdNetworkManager::AdNetworkRewardedAd::RemoveOnEarnedReward(EventToken token) { _onEarnedReward.Unsubscribe(token); }

void AdNetworkManager::AdNetworkRewardedAd::Load() { network().requestRewardedVideo(ZoneId(), requestCallbacks()); }

void AdNetworkManager::AdNetworkRewardedAd::Show() {
    auto callbacks = showCallbacks();
    // The callback shares ownership of the ad, so the ad lives as long as the callback does. The
    // ad must already belong to a shared_ptr, or shared_from_this throws.
    auto self = std::static_pointer_cast<AdNetworkRewardedAd>(shared_from_this());
    callbacks.rewardEarned = [self](const std::string&) {
        self->_onEarnedReward.Raise(*self, [] {
            return AdRewardEventArgs(AdRewardEventArgs::DEFAULT_TYPE, AdRewardEventArgs::DEFAULT_AMOUNT);
        });
    };
    network().show(ZoneId(), std::move(callbacks));
}

}  // namespace Ostrel
