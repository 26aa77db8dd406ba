/*
 * Creates the ad manager together with the component and starts it in Awake. The static queries
 * bypass both and ask the engine's ad network service which ad is on screen, so they need no
 * instance of this class.
 */
#include "game/ads/AdsController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/ostrel/AdNetworkManager.h"
#include "sdk/adnetwork/AdNetwork.h"
#include "sdk/adnetwork/AdOverlay.h"

namespace quenvale {

// AdData copies the key settings during this construction, so they must be filled in before the
// component is made; changes made later do not reach the manager.
AdsController::AdsController() : AdManager(std::make_shared<Ostrel::AdNetworkManager>()) {}

void AdsController::Awake() {
    // A repeated Awake must not start the network a second time.
    if (_isInit) return;
    engine::Log::debug(std::string(_SCRIPT_NAME) + "Awake(): Ads Initialized");
    if (AdManager) AdManager->Init();
    _isInit = true;
}

void AdsController::SetBannerShow(bool isShow) { _bannerRequested = isShow; }

void AdsController::ShowInterstitial() {
    ++_interstitialRequests;
    engine::Log::debug(std::string(_SCRIPT_NAME) + "ShowInterstitial(): no interstitial is shown in this game");
}

namespace {

/// Looked up without creating the network: a run that never used ads has none.
const sdk::adnetwork::AdOverlay* ShowingAd() {
    // This test has to come before current(), which needs an engine to exist.
    if (!engine::Engine::exists()) return nullptr;
    const auto* network = engine::Engine::current().findService<sdk::adnetwork::AdNetwork>();
    return network ? network->showing() : nullptr;
}

}  // namespace

bool AdsController::AdShowing() { return ShowingAd() != nullptr; }

std::optional<engine::Vec2> AdsController::ShowingAdCloseButton() {
    const sdk::adnetwork::AdOverlay* ad = ShowingAd();
    return ad ? ad->closeButton() : std::nullopt;
}

}  // namespace quenvale
