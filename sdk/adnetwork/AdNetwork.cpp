/*
 * Answers ad requests after a latency and shows loaded ads as full-screen overlays. The public
 * methods mostly forward to State, whose mutex guards the settings, the loaded ads and the shows
 * waiting for the main thread. A filled request adds an ad to its zone when the answer is
 * delivered; show() takes it out, open() hands its overlay to the foreground host, and
 * platformPhase() follows it until it closes. Callbacks are posted to a DeliveryQueue and run
 * without State's mutex held, so they may call the network again. initialise() with a non-empty
 * key has to come before requests and shows.
 */
#include "sdk/adnetwork/AdNetwork.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Foreground.h"
#include "sdk/adnetwork/DeliveryQueue.h"

namespace sdk::adnetwork {

namespace messages {
std::string noFill(std::string_view zoneId) { return "No fill: no ad available for zone " + std::string(zoneId); }
std::string nothingLoaded(std::string_view zoneId) { return "No ad loaded for zone " + std::string(zoneId); }
std::string noInventory(std::string_view zoneId) { return "No house ad could be made for zone " + std::string(zoneId); }
}  // namespace messages

namespace {

constexpr const char* kScript = "[AdNetwork] --> ";

/// The running engine's network, for callers on any thread: the engine's own table of services
/// belongs to the main thread.
std::atomic<AdNetwork*> runningNetwork{nullptr};

/// An even draw in [low, high] from the network's own generator.
double drawBetween(std::mt19937_64& draws, double low, double high) {
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor scales
    // them into [0, 1). A raw draw of 2^63 gives 0.5, which between 0.3 and 1.5 becomes 0.9.
    const double unit = static_cast<double>(draws() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

// Runs on the delivery side, from a posted callback; a caller that gave no failure callback hears
// nothing.
void fail(const std::function<void(const NetworkError&)>& failed, std::string message) {
    if (failed) failed(NetworkError{std::move(message)});
}

}  // namespace

// Methods ending in Locked expect the caller to hold `mutex`. It is not recursive, so open(),
// putBack() and failLater(), which lock it themselves, must be called without it.
struct AdNetwork::State {
    explicit State(engine::Engine& world) : engine(world) {}

    /// An ad taken from the loaded ones to be shown.
    struct Show {
        std::string zoneId;
        AdKind kind = AdKind::Rewarded;
        ShowCallbacks callbacks;
    };
    /// The ad handed to the screen, on the main thread.
    struct Showing {
        Show show;
        std::shared_ptr<AdOverlay> overlay;
        // False from open() until the host reports this overlay as its foreground; `opened` is
        // posted at that change.
        bool onScreen = false;
    };

    engine::Engine& engine;
    // State has to be constructed on the main thread, because show() compares its caller with this
    // id.
    const std::thread::id mainThread = std::this_thread::get_id();

    mutable std::mutex mutex;  // everything below up to the queue
    NetworkConfig config;
    // Declared after `config`, whose seed it reads when it is constructed.
    std::mt19937_64 latencyDraws{config.seed};
    bool initialised = false;
    std::map<std::string, std::deque<AdKind>, std::less<>> loaded;  // per zone, oldest first
    OverlayFactory makeOverlay = makeHouseAd;
    std::vector<Show> showsFromOtherThreads;  // opened at the next Platform phase

    std::optional<Showing> showing;  // main thread only
    std::unique_ptr<DeliveryQueue> queue;  // last: its thread stops before the rest goes

    // Makes the queue on first use, which also fixes its clock: a later change of
    // `deliverOnFrames` does not reach it. The queue is not replaced afterwards, so a pointer to
    // it stays good until State goes.
    DeliveryQueue& queueLocked() {
        if (!queue) queue = std::make_unique<DeliveryQueue>(config.deliverOnFrames);
        return *queue;
    }

    // Negative settings count as 0, and a maximum below the minimum is raised to it: 2.0 and 1.0
    // give exactly 2.0. Slow takes no draw, so its requests leave the sequence where it was.
    double latencyLocked() {
        if (config.mode == FillMode::Slow) return std::max(0.0, config.slowLatencySeconds);
        const double low = std::max(0.0, config.minLatencySeconds);
        return drawBetween(latencyDraws, low, std::max(low, config.maxLatencySeconds));
    }

    void failLater(std::function<void(const NetworkError&)> failed, std::string message) {
        std::lock_guard lock(mutex);
        failLaterLocked(std::move(failed), std::move(message));
    }
    void failLaterLocked(std::function<void(const NetworkError&)> failed, std::string message) {
        // A delay of 0 still goes through the queue, so the failure is not reported inside the
        // call that caused it.
        queueLocked().post(0.0, [failed = std::move(failed), message = std::move(message)] { fail(failed, message); });
    }

    void request(AdKind kind, const std::string& zoneId, RequestCallbacks callbacks) {
        std::lock_guard lock(mutex);
        if (!initialised) return failLaterLocked(std::move(callbacks.failed), std::string(messages::kNotInitialised));
        // The latency and the mode are both settled here, so a later configure() does not change
        // an answer already on its way.
        const double latency = latencyLocked();
        switch (config.mode) {
            case FillMode::Fill:
            case FillMode::Slow:
                // The callback keeps a bare `this`; that holds because the queue, declared last in
                // State, is destroyed first and stops its thread.
                queueLocked().post(latency, [this, kind, zoneId, callbacks = std::move(callbacks)] {
                    {
                        // The ad is stored before `loaded` is called, so a show() made from that
                        // callback finds it. The inner block releases the mutex first, as show()
                        // locks it again.
                        std::lock_guard loadedLock(mutex);
                        loaded[zoneId].push_back(kind);
                    }
                    if (callbacks.loaded) callbacks.loaded(zoneId);
                });
                return;
            case FillMode::NoFill:
                queueLocked().post(latency, [failed = std::move(callbacks.failed), message = messages::noFill(zoneId)] {
                    fail(failed, message);
                });
                return;
            case FillMode::Fail:
                queueLocked().post(latency, [failed = std::move(callbacks.failed)] {
                    fail(failed, std::string(messages::kNetworkError));
                });
                return;
        }
    }

    /// Takes the zone's oldest loaded ad; nothing when none is loaded.
    std::optional<AdKind> takeLoadedLocked(std::string_view zoneId) {
        auto it = loaded.find(zoneId);
        if (it == loaded.end() || it->second.empty()) return std::nullopt;
        const AdKind kind = it->second.front();
        it->second.pop_front();
        // Dropping the empty list keeps zones with nothing loaded out of the map. After two loads,
        // the first show leaves one ad and the second removes the zone.
        if (it->second.empty()) loaded.erase(it);
        return kind;
    }

    // Returns an ad that could not be shown to the front, so it is again the zone's oldest and the
    // next show() takes it.
    void putBack(const Show& show) {
        std::lock_guard lock(mutex);
        loaded[show.zoneId].push_front(show.kind);
    }

    void show(const std::string& zoneId, ShowCallbacks callbacks) {
        std::unique_lock lock(mutex);
        if (!initialised) return failLaterLocked(std::move(callbacks.failed), std::string(messages::kNotInitialised));
        // The ad is taken now, even if the show has to wait for the main thread, so two calls
        // can't both claim a single load.
        const std::optional<AdKind> kind = takeLoadedLocked(zoneId);
        if (!kind) return failLaterLocked(std::move(callbacks.failed), messages::nothingLoaded(zoneId));
        Show show{zoneId, *kind, std::move(callbacks)};
        // The screen is the main thread's: a show asked elsewhere waits for the next frame.
        if (std::this_thread::get_id() != mainThread) {
            showsFromOtherThreads.push_back(std::move(show));
            return;
        }
        // open() locks the mutex itself, so it must be released first.
        lock.unlock();
        open(std::move(show));
    }

    /// Main thread: hands the ad's overlay to the screen, which it takes at the next frame.
    void open(Show show) {
        auto& host = engine.service<engine::ForegroundHost>();
        // `showing` covers an ad handed over but not yet on screen, and busy() a foreground the
        // host already has. The ad goes back to its zone, so the failed attempt does not use it
        // up.
        if (showing || host.busy()) {
            putBack(show);
            return failLater(std::move(show.callbacks.failed), std::string(messages::kAlreadyShowing));
        }
        OverlayFactory factory;
        AdOverlayTiming timing;
        {
            // Copies are taken under the lock so that the factory runs without it and may call the
            // network.
            std::lock_guard lock(mutex);
            factory = makeOverlay;
            timing = config.timing;
        }
        // An empty factory, a null overlay and a refusal by the host all end the same way: the ad
        // is put back and the show fails with the no-inventory message.
        std::shared_ptr<AdOverlay> overlay = factory ? factory(show.kind, timing) : nullptr;
        if (!overlay || !host.open(overlay)) {
            putBack(show);
            return failLater(std::move(show.callbacks.failed), messages::noInventory(show.zoneId));
        }
        engine::Log::info(std::string(kScript) + "show(): zone " + show.zoneId + " takes the screen");
        showing = Showing{std::move(show), std::move(overlay), false};
    }

    /// Main thread, at every Platform phase after the screen's: reports the ad on screen or
    /// closed, opens shows asked from other threads, then delivers what is due.
    void platformPhase() {
        // Comes first so that an ad closed since the last phase clears `showing` before the
        // waiting shows are opened.
        followTheScreen();
        std::vector<Show> shows;
        DeliveryQueue* deliveries = nullptr;
        {
            std::lock_guard lock(mutex);
            // The swap empties the shared list under the lock; the shows are opened after it,
            // since open() locks again. If several wait, the first to succeed makes the rest fail
            // as already showing.
            shows.swap(showsFromOtherThreads);
            deliveries = queue.get();
        }
        for (Show& s : shows) open(std::move(s));
        // Must run without the mutex: advance() blocks until the network's thread has run the due
        // callbacks, and those may lock it. Reports posted earlier in this phase have no delay, so
        // they go out in this same call.
        if (deliveries && deliveries->onFrames()) deliveries->advance(engine.runDeltaTime());
    }

    void followTheScreen() {
        if (!showing) return;
        const engine::Foreground* onScreen = engine.service<engine::ForegroundHost>().showing();
        std::lock_guard lock(mutex);
        DeliveryQueue& deliveries = queueLocked();
        const std::string& zoneId = showing->show.zoneId;
        ShowCallbacks& callbacks = showing->show.callbacks;
        if (!showing->onScreen) {
            // The host has not put the overlay up yet; look again at the next phase.
            if (onScreen != showing->overlay.get()) return;
            showing->onScreen = true;
            // `zoneId` is a reference into `showing`, but the capture copies the string, so the
            // callback does not depend on `showing` still being set.
            deliveries.post(0.0, [opened = callbacks.opened, zoneId] {
                if (opened) opened(zoneId);
            });
            return;
        }
        if (onScreen == showing->overlay.get()) return;
        // Given back: the game resumes in this frame and hears of the reward, then the close.
        if (showing->show.kind == AdKind::Rewarded && showing->overlay->playedToEnd())
            deliveries.post(0.0, [rewarded = std::move(callbacks.rewardEarned), zoneId] {
                if (rewarded) rewarded(zoneId);
            });
        // Posted after the reward with the same zero delay; the queue runs equal times in posting
        // order, so the reward arrives first.
        deliveries.post(0.0, [closed = std::move(callbacks.closed), zoneId] {
            if (closed) closed(zoneId);
        });
        // Lets the next show open; `zoneId` and `callbacks` refer into this object and must not be
        // used after it.
        showing.reset();
    }
};

AdNetwork::AdNetwork(engine::Engine& engine) : state_(std::make_unique<State>(engine)) {
    engine.service<engine::ForegroundHost>();  // its Platform work comes first
    engine.onPhase(engine::FramePhase::Platform, [this] { state_->platformPhase(); });
    // Published last, once the state and the phase hook are in place, because other threads may
    // use the pointer at once.
    runningNetwork = this;
}

AdNetwork::~AdNetwork() {
    shutDown();
    AdNetwork* self = this;
    // Clears the pointer only if it still names this network, so a newer one that has replaced it
    // stays reachable.
    runningNetwork.compare_exchange_strong(self, nullptr);
}

AdNetwork& AdNetwork::current() {
    if (AdNetwork* running = runningNetwork.load()) return *running;
    return engine::Engine::current().service<AdNetwork>();  // made on first use, on the main thread
}

void AdNetwork::configure(const NetworkConfig& config) {
    std::lock_guard lock(state_->mutex);
    if (state_->queue && state_->queue->onFrames() != config.deliverOnFrames)
        engine::Log::warning(std::string(kScript) +
                             "configure(): the delivery clock is fixed once the network has started; kept as it was");
    state_->config = config;
    // Reseeding restarts the sequence of latencies, even when the seed is unchanged.
    state_->latencyDraws.seed(config.seed);
}

const NetworkConfig& AdNetwork::config() const { return state_->config; }

void AdNetwork::initialise(const std::string& appKey) {
    std::lock_guard lock(state_->mutex);
    if (appKey.empty()) {
        engine::Log::error(std::string(kScript) + "initialise(): no application key; the network stays uninitialised");
        return;
    }
    state_->initialised = true;
    // Starts the network's thread now and fixes the delivery clock, unless an earlier failure
    // already did so.
    state_->queueLocked();
    engine::Log::info(std::string(kScript) + "initialise(): ads answer as '" +
                      std::string(fillModeName(state_->config.mode)) + "'");
}

bool AdNetwork::initialised() const {
    std::lock_guard lock(state_->mutex);
    return state_->initialised;
}

void AdNetwork::requestInterstitial(const std::string& zoneId, RequestCallbacks callbacks) {
    state_->request(AdKind::Interstitial, zoneId, std::move(callbacks));
}

void AdNetwork::requestRewardedVideo(const std::string& zoneId, RequestCallbacks callbacks) {
    state_->request(AdKind::Rewarded, zoneId, std::move(callbacks));
}

void AdNetwork::show(const std::string& zoneId, ShowCallbacks callbacks) { state_->show(zoneId, std::move(callbacks)); }

const AdOverlay* AdNetwork::showing() const {
    // Null as well between open() and the phase that sees the overlay on screen.
    return state_->showing && state_->showing->onScreen ? state_->showing->overlay.get() : nullptr;
}

void AdNetwork::setOverlayFactory(OverlayFactory factory) {
    std::lock_guard lock(state_->mutex);
    state_->makeOverlay = std::move(factory);
}

// Stops deliveries first and then drops what was waiting, without calling the callbacks. It can
// run twice, since the destructor calls it again; the queue object stays, but ignores later posts.
void AdNetwork::shutDown() {
    DeliveryQueue* deliveries = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        deliveries = state_->queue.get();
    }
    // Without the lock: a callback still running may need it.
    if (deliveries) deliveries->stop();
    std::lock_guard lock(state_->mutex);
    state_->showsFromOtherThreads.clear();
    state_->loaded.clear();
    state_->showing.reset();
}

}  // namespace sdk::adnetwork
