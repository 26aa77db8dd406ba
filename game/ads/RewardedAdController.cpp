/*
 * Keeps one rewarded video requested and pays out its reward. ReloadAd asks the manager for a new
 * ad, wires its events to this object and starts the load; the handlers record the outcome in two
 * atomic flags that Show and Update read. An earned reward goes from the handler through
 * _isRewardEarned to Update, which runs the owner's callback. Handlers hold the shared Link
 * instead of the controller, and its mutex settles the race between a callback and destruction.
 */
#include "game/ads/RewardedAdController.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdButton.h"
#include "game/ads/AdsController.h"
#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/IAdManager.h"
#include "game/ads/ostrel/IRewardedAd.h"
#include "game/app/GameController.h"

namespace quenvale {

struct RewardedAdController::Link {
    // Recursive, so a callback that arrives on the same thread inside a running handler can lock
    // again instead of deadlocking.
    std::recursive_mutex mutex;  // held while a handler runs, and while the link is cut
    RewardedAdController* owner = nullptr;
};

RewardedAdController::RewardedAdController() : _link(std::make_shared<Link>()) { _link->owner = this; }

RewardedAdController::~RewardedAdController() { cutLink(); }

void RewardedAdController::OnDestroy() { cutLink(); }

// Taking the mutex waits for a handler in progress on another thread, and handlers that start
// later find a null owner. It runs from both OnDestroy and the destructor; the second call changes
// nothing. In the destructor it runs before the members are destroyed, so a handler still
// finishing has valid fields to use.
void RewardedAdController::cutLink() {
    std::lock_guard lock(_link->mutex);
    _link->owner = nullptr;
}

RewardedAdController* RewardedAdController::Create(engine::GameObject& target, const std::string& unitId,
                                                   const std::string& unitName, std::function<void()> onEarnedReward) {
    AdsController* facade = GameController::AdsController.get();
    if (!facade) {
        engine::Log::error(std::string(_SCRIPT_NAME) + "Create(): no ads facade under the root: " + unitName +
                           "rewarded video is not offered");
        return nullptr;
    }
    // The component is default-constructed here, so its fields are filled in one by one below.
    auto& controller = facade->gameObject().addComponent<RewardedAdController>();
    controller._facade = facade;
    controller._unitName = unitName;
    controller._unitId = unitId;
    controller._onEarnedReward = std::move(onEarnedReward);
    controller._adManager = facade->AdManager;
    controller.log("Create", "_adManager field initialized");
    // Comes after the assignments because it reads _adManager, _facade and _unitId, and because
    // handlers may use the fields from the network's thread once the load has started.
    controller.ReloadAd();
    if (auto* button = target.getComponentInChildren<AdButton>()) button->SetAdController(&controller);
    return &controller;
}

RewardedAdController* RewardedAdController::CreateFor(engine::GameObject& target, Placement placement,
                                                      const std::string& unitName,
                                                      std::function<void()> onEarnedReward,
                                                      const std::string& context, const std::string& without) {
    AdsController* ads = GameController::AdsController.get();
    if (!ads || !ads->AdManager) {
        engine::Log::warning(context + "no ads facade, " + without);
        return nullptr;
    }
    // Calls the getter that placement points to: &AdData::RewardedVideoGameOverDialog, for
    // example, yields that dialog's zone id for the manager's network. The id is copied into the
    // controller.
    return Create(target, (ads->AdManager->AdData().*placement)(), unitName, std::move(onEarnedReward));
}

void RewardedAdController::KeepLoaded(engine::Ref<RewardedAdController>& controller, engine::GameObject& target,
                                      Placement placement, const std::string& unitName,
                                      std::function<void()> onEarnedReward, const std::string& context,
                                      const std::string& without) {
    // The existing controller keeps its original callback and placement; the arguments of this
    // call are used only when a new one is made.
    if (RewardedAdController* live = controller.get()) {
        if (!live->IsAdLoaded()) live->ReloadAd();
        return;
    }
    controller = CreateFor(target, placement, unitName, std::move(onEarnedReward), context, without);
}

void RewardedAdController::ReloadAd() {
    // Only a controller made outside Create gets here without a manager, and then on the main
    // thread: the network's callbacks exist only for ads that a manager made.
    if (!_adManager) {
        if (!_facade) _facade = GameController::AdsController.get();
        if (_facade) _adManager = _facade->AdManager;
        if (!_adManager) return;
        log("ReloadAd", "_adManager field initialized");
    }
    // Cleared before the load starts: clearing it afterwards could wipe out a loaded event that
    // the network's thread had already delivered.
    _isAdLoaded = false;
    const bool isTest = _facade && _facade->IsTest;
    std::shared_ptr<Ostrel::IRewardedAd> ad = _adManager->GetRewardedAd(isTest ? _adManager->AdData().RewardedVideoTest() : _unitId);
    // Subscribed before it becomes the one Show plays, so no show can outrun its handlers.
    subscribeTo(*ad);
    // The swap is atomic because a reload in a callback can run while Show reads the pointer on
    // the main thread.
    _videoAd.store(ad);
    log("ReloadAd", _unitName + "rewarded video is initialized");
    ad->Load();
    log("ReloadAd", _unitName + "rewarded video is loading...");
}

// The old ad is left subscribed: its late callbacks still run these handlers.
void RewardedAdController::subscribeTo(Ostrel::IRewardedAd& ad) {
    // Each handler captures its own share of the link and never this, so the link outlives the
    // controller for as long as some ad still holds a handler.
    const std::shared_ptr<Link> link = _link;
    ad.AddOnError([link](Ostrel::IInterstitialAd&, const Ostrel::AdErrorEventArgs& e) {
        // Capturing e by reference works because onOwner runs the action before it returns and
        // does not keep it.
        onOwner(link, [&e](RewardedAdController& self) {
            self.log("ReloadAd", std::string(Ostrel::AdErrorName(e.ErrorType)) + " : " + e.Message);
            self._isAdLoaded = false;
        });
    });
    ad.AddOnEarnedReward([link](Ostrel::IRewardedAd&, const Ostrel::AdRewardEventArgs&) {
        onOwner(link, [](RewardedAdController& self) {
            self.log("ReloadAd", self._unitName + "rewarded video is earned reward");
            self._isRewardEarned = true;
            self.ReloadAd();
        });
    });
    ad.AddOnLoaded([link](Ostrel::IInterstitialAd&, const Ostrel::EventArgs&) {
        onOwner(link, [](RewardedAdController& self) {
            self._isAdLoaded = true;
            self.log("ReloadAd", self._unitName + "rewarded video loaded successfully");
        });
    });
    ad.AddOnClosed([link](Ostrel::IInterstitialAd&, const Ostrel::EventArgs&) {
        onOwner(link, [](RewardedAdController& self) {
            self.ReloadAd();
            self.log("ReloadAd", self._unitName + "rewarded video closed");
        });
    });
}

// Runs act with the mutex held for its whole length, not just for the null check. Otherwise the
// controller could be destroyed between the check and the end of act.
void RewardedAdController::onOwner(const std::shared_ptr<Link>& link,
                                   const std::function<void(RewardedAdController&)>& act) {
    std::lock_guard lock(link->mutex);
    if (link->owner) act(*link->owner);
}

void RewardedAdController::Update() {
    // exchange reads and clears the flag in one step, so a reward that arrives just afterwards
    // stays set for the next frame. With a separate read and write it could be lost.
    if (_isRewardEarned.exchange(false)) {
        // Without a callback the reward is still consumed and the next video still requested.
        if (_onEarnedReward) {
            _onEarnedReward();
            log("Update", _unitName + "rewarded video is earned reward");
        }
        ReloadAd();
    }
    // The retry is tied to the global frame number, not to the time of the failure: a load that
    // fails at frame 310 is retried at frame 600, 290 frames later, and one that fails at 599 on
    // the very next frame.
    if (engine::Time::frameCount() % kReloadIntervalFrames == 0 && !_isAdLoaded) {
        ReloadAd();
        log("Update", "Ad reloading by time interval");
    }
}

void RewardedAdController::Show() {
    if (!_isAdLoaded) return;
    // The local shared pointer keeps this ad alive through the call even if a reload replaces
    // _videoAd meanwhile.
    const std::shared_ptr<Ostrel::IRewardedAd> ad = _videoAd.load();
    if (!ad) return;
    ad->Show();
    log("Show", _unitName + "rewarded video start playing");
}

void RewardedAdController::log(const char* method, const std::string& text) const {
    engine::Log::debug(std::string(_SCRIPT_NAME) + method + "(): " + text);
}

}  // namespace quenvale
