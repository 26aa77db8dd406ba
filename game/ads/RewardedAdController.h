#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Ostrel {
class IAdManager;
class IRewardedAd;
}  // namespace Ostrel

namespace quenvale {

/// One rewarded-video placement: keeps a video loaded, says whether one is ready, shows it and
/// hands the earned reward to its owner in its next per-frame step, on the main thread.
class RewardedAdController : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[RewardedAdController] --> ";

    /// Adds a controller to the ads facade's object; `target` is the owner's object, searched
    /// for an AdButton to show this controller's state.
    static RewardedAdController* Create(engine::GameObject& target, const std::string& unitId,
                                        const std::string& unitName, std::function<void()> onEarnedReward);

    bool IsAdLoaded() const { return _isAdLoaded.load(); }
    void ReloadAd();
    void Show();

    void Update() override;

private:
    std::string _unitId;
    std::string _unitName;
    std::function<void()> _onEarnedReward;
    std::shared_ptr<Ostrel::IAdManager> _adManager;
    std::atomic<std::shared_ptr<Ostrel::IRewardedAd>> _videoAd;
    std::atomic<bool> _isAdLoaded{false};
    std::atomic<bool> _isRewardEarned{false};
};

}  // namespace quenvale
