#pragma once
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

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

    /// A full-screen ad holds the screen (main thread).
    static bool AdShowing();
    /// The centre of the on-screen ad's close button in screen pixels (origin bottom-left) once it
    /// can be pressed; nothing while no ad shows or it cannot be closed yet (main thread).
    static std::optional<engine::Vec2> ShowingAdCloseButton();

private:
    bool _isInit = false;
    bool _bannerRequested = false;
    int _interstitialRequests = 0;
};

}  // namespace quenvale
