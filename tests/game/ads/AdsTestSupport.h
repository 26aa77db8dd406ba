/*
 * Gives the ad tests a log recorder and a fake ad network that acts only when told to.
 * FakeAdManager hands out FakeRewardedAds and keeps the rewarded ones in a list; a test picks one
 * from it and raises its events, and whoever subscribed reacts as to a real network. Reactions may
 * come from other threads and ask for new ads, so the list and the recorded lines are each guarded
 * by a mutex and handed out as copies.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/ostrel/AdData.h"
#include "game/ads/ostrel/AdEvent.h"
#include "game/ads/ostrel/AdNetworkManager.h"
#include "game/ads/ostrel/IAdManager.h"
#include "game/ads/ostrel/IRewardedAd.h"

namespace ads_test {

/// The log lines written while it lives, from any thread.
class LogCapture {
public:
    // The log keeps a raw pointer to this object, which is why copying is deleted. The destructor
    // clears the sink instead of restoring an earlier one, so captures must not be nested.
    LogCapture() { engine::Log::setSink(&LogCapture::take, this); }
    ~LogCapture() { engine::Log::setSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// The lines that begin with `prefix`.
    std::vector<std::string> linesStartingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const std::string& line : lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // Counts whole-line matches; a line that merely contains the text is not counted.
    int count(std::string_view line) const {
        const auto all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    // Static because the sink is a plain function, with the object coming back through `user`. The
    // view is copied into a string, so the record does not depend on the logger's buffer.
    static void take(engine::LogLevel, std::string_view line, void* user) {
        auto* self = static_cast<LogCapture*>(user);
        std::lock_guard lock(self->mutex_);
        self->lines_.emplace_back(line);
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// A rewarded ad whose network is the test: it records loads and shows, and the test raises its
/// events (from whichever thread it likes).
class FakeRewardedAd : public Ostrel::IRewardedAd {
public:
    explicit FakeRewardedAd(std::string zoneId) : zoneId_(std::move(zoneId)) {}

    const std::string& ZoneId() const override { return zoneId_; }
    // Each event has its own subscriber list, so a token has to go back to the Remove method that
    // pairs with the Add method it came from.
    Ostrel::EventToken AddOnLoaded(Ostrel::AdEventHandler h) override { return loaded_.Subscribe(std::move(h)); }
    void RemoveOnLoaded(Ostrel::EventToken t) override { loaded_.Unsubscribe(t); }
    Ostrel::EventToken AddOnStarted(Ostrel::AdEventHandler h) override { return started_.Subscribe(std::move(h)); }
    void RemoveOnStarted(Ostrel::EventToken t) override { started_.Unsubscribe(t); }
    Ostrel::EventToken AddOnClosed(Ostrel::AdEventHandler h) override { return closed_.Subscribe(std::move(h)); }
    void RemoveOnClosed(Ostrel::EventToken t) override { closed_.Unsubscribe(t); }
    Ostrel::EventToken AddOnError(Ostrel::AdErrorEventHandler h) override { return error_.Subscribe(std::move(h)); }
    void RemoveOnError(Ostrel::EventToken t) override { error_.Unsubscribe(t); }
    Ostrel::EventToken AddOnLeavingApplication(Ostrel::AdEventHandler h) override { return leaving_.Subscribe(std::move(h)); }
    void RemoveOnLeavingApplication(Ostrel::EventToken t) override { leaving_.Unsubscribe(t); }
    Ostrel::EventToken AddOnEarnedReward(Ostrel::AdRewardEventHandler h) override { return reward_.Subscribe(std::move(h)); }
    void RemoveOnEarnedReward(Ostrel::EventToken t) override { reward_.Unsubscribe(t); }

    // Load and Show are only counted. No event follows until the test raises one, which lets a
    // test hold an ad in any state between the two.
    void Load() override { ++loads; }
    void Show() override { ++shows; }

    void raiseLoaded() { loaded_.Raise(*this, [] { return Ostrel::EventArgs::Empty; }); }
    void raiseClosed() { closed_.Raise(*this, [] { return Ostrel::EventArgs::Empty; }); }
    void raiseError(const std::string& message) {
        error_.Raise(*this, [&] { return Ostrel::AdErrorEventArgs(Ostrel::AdError::GeneralError, message); });
    }
    void raiseReward() {
        reward_.Raise(*this, [] {
            return Ostrel::AdRewardEventArgs(Ostrel::AdRewardEventArgs::DEFAULT_TYPE, Ostrel::AdRewardEventArgs::DEFAULT_AMOUNT);
        });
    }

    int loads = 0;
    int shows = 0;
    // Filled in by FakeAdManager, so a test can tell in which frame a reload asked for this ad.
    std::int64_t madeOnFrame = 0;

private:
    std::string zoneId_;
    Ostrel::AdEvent<Ostrel::IInterstitialAd, Ostrel::EventArgs> loaded_, started_, closed_, leaving_;
    Ostrel::AdEvent<Ostrel::IInterstitialAd, Ostrel::AdErrorEventArgs> error_;
    Ostrel::AdEvent<Ostrel::IRewardedAd, Ostrel::AdRewardEventArgs> reward_;
};

/// An ad manager with the game's real keys whose ads are FakeRewardedAds, kept in order made.
class FakeAdManager : public Ostrel::IAdManager {
public:
    FakeAdManager() : data_(Ostrel::AdNetworkManager::NETWORK_KEY) {}

    const Ostrel::AdData& AdData() const override { return data_; }
    void Init() override { ++inits; }
    // Interstitials are not put in the list, so madeCount() speaks of rewarded ads alone.
    std::shared_ptr<Ostrel::IInterstitialAd> GetInterstitialAd(const std::string& zoneId) override {
        return std::make_shared<FakeRewardedAd>(zoneId);
    }
    std::shared_ptr<Ostrel::IRewardedAd> GetRewardedAd(const std::string& zoneId) override {
        auto ad = std::make_shared<FakeRewardedAd>(zoneId);
        // Stamped before the ad joins the shared list, so nobody can read it there without its
        // frame.
        ad->madeOnFrame = engine::Time::frameCount();
        std::lock_guard lock(mutex_);
        made_.push_back(ad);
        return ad;
    }

    // The copy shares ownership of the ads, so a caller can loop over it and raise events that add
    // new ads to the list meanwhile.
    std::vector<std::shared_ptr<FakeRewardedAd>> made() const {
        std::lock_guard lock(mutex_);
        return made_;
    }
    int madeCount() const { return static_cast<int>(made().size()); }
    // The reference outlives the temporary copy because `made_` keeps the ad. At least one ad must
    // have been made, since back() on an empty vector is undefined.
    FakeRewardedAd& latest() const { return *made().back(); }

    int inits = 0;

private:
    Ostrel::AdData data_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<FakeRewardedAd>> made_;
};

}  // namespace ads_test
