#include "game/ads/AdsController.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/ostrel/AdNetworkManager.h"

namespace quenvale {

AdsController::AdsController() : AdManager(std::make_shared<Ostrel::AdNetworkManager>()) {}

void AdsController::Awake() {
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

}  // namespace quenvale
