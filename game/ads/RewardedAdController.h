#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/ads/ostrel/AtomicSharedPtr.h"

namespace Ostrel {
class AdData;
class IAdManager;
class IRewardedAd;
}  // namespace Ostrel

namespace quenvale {

class AdsController;

/// One rewarded-video placement: keeps a video loaded, says whether one is ready, shows it and
/// hands the earned reward to its owner in its next per-frame step, on the main thread.
/// The ad's events arrive on the network's thread: there they only set the flags, log and start
/// loads (ReloadAd is safe on either thread).
class RewardedAdController : public engine::Behaviour {
public:
    static constexpr const char* _SCRIPT_NAME = "[RewardedAdController] --> ";
    /// A controller without a loaded video tries again on frames whose number is a multiple of this.
    static constexpr std::int64_t kReloadIntervalFrames = 300;

    /// Adds a controller to the ads facade's object; `target` is the owner's object, searched
    /// for an AdButton to show this controller's state. Null (with an error logged) when the
    /// root has no ads facade.
    static RewardedAdController* Create(engine::GameObject& target, const std::string& unitId,
                                        const std::string& unitName, std::function<void()> onEarnedReward);
    /// An AdData getter: which of the ad keys a placement uses.
    using Placement = const std::string& (Ostrel::AdData::*)() const;
    /// Create for a placement of the ads facade's AdData; null, with `context` + "no ads facade, "
    /// + `without` logged as a warning, while there is no facade or it has no ad manager.
    static RewardedAdController* CreateFor(engine::GameObject& target, Placement placement, const std::string& unitName,
                                           std::function<void()> onEarnedReward, const std::string& context,
                                           const std::string& without);
    /// What an owner does whenever it is enabled: a controller it has reloads a video that is not
    /// loaded; without one, one is made with CreateFor.
    static void KeepLoaded(engine::Ref<RewardedAdController>& controller, engine::GameObject& target,
                           Placement placement, const std::string& unitName, std::function<void()> onEarnedReward,
                           const std::string& context, const std::string& without);

    RewardedAdController();
    ~RewardedAdController() override;

    bool IsAdLoaded() const { return _isAdLoaded.load(); }
    void ReloadAd();
    void Show();

    void Update() override;
    void OnDestroy() override;

private:
    /// What the ad's handlers reach the controller through: cut when the controller goes, so a
    /// late callback of an old ad finds nobody instead of a freed controller.
    struct Link;

    void subscribeTo(Ostrel::IRewardedAd& ad);
    static void onOwner(const std::shared_ptr<Link>& link, const std::function<void(RewardedAdController&)>& act);
    void log(const char* method, const std::string& text) const;
    void cutLink();

    std::string _unitId;
    std::string _unitName;
    std::function<void()> _onEarnedReward;
    std::shared_ptr<Ostrel::IAdManager> _adManager;
    Ostrel::AtomicSharedPtr<Ostrel::IRewardedAd> _videoAd;
    std::atomic<bool> _isAdLoaded{false};
    std::atomic<bool> _isRewardEarned{false};
    AdsController* _facade = nullptr;  // on the same object, so it lives as long as this controller
    std::shared_ptr<Link> _link;
};

}  // namespace quenvale
