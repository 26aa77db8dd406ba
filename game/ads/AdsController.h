#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace Ostrel {
class IAdManager;
}

namespace quenvale {

/// The ads facade on a child of the root: owns the one ad manager, initialises it once, carries
/// the test-mode switch and takes banner and interstitial requests, which show nothing.
class AdsController : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[AdsController] --> ";

    std::shared_ptr<Ostrel::IAdManager> AdManager;
    /// Every rewarded video loads the test placement instead of its own (set on the scene object).
    bool IsTest = false;

    AdsController();
    void Awake() override;

    /// Where a banner would show or hide; nothing is drawn, the last request is kept.
    void SetBannerShow(bool isShow);
    /// Where an interstitial would be offered; it only logs.
    void ShowInterstitial();

    /// The last banner request (false before any).
    bool BannerRequested() const { return _bannerRequested; }
    /// How many interstitials were asked for.
    int InterstitialRequests() const { return _interstitialRequests; }

private:
    bool _isInit = false;
    bool _bannerRequested = false;
    int _interstitialRequests = 0;
};

}  // namespace quenvale
