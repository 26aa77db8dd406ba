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

    void SetBannerShow(bool isShow);
    void ShowInterstitial();

private:
    bool _isInit = false;
};

}  // namespace quenvale
