#include "game/ads/AdsController.h"

namespace quenvale {

// Filled in with the ad manager by the ads work in progress.
AdsController::AdsController() = default;

void AdsController::Awake() {}

void AdsController::SetBannerShow(bool) {}

void AdsController::ShowInterstitial() {}

}  // namespace quenvale
