#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "sdk/adnetwork/AdOverlay.h"

namespace sdk::adnetwork {

/// How the network answers, chosen by --ads.
enum class FillMode {
    Fill,    // every request loads
    NoFill,  // every request fails with a no-fill message
    Fail,    // every request fails with a network error message
    Slow,    // every request loads, after a long latency
};

/// "fill", "none", "fail", "slow"; nothing for any other text.
std::optional<FillMode> parseFillMode(std::string_view text);
std::string_view fillModeName(FillMode mode);

struct NetworkConfig {
    FillMode mode = FillMode::Fill;
    /// Seconds between a request and its answer, drawn evenly from this range for each request.
    double minLatencySeconds = 0.3;
    double maxLatencySeconds = 1.5;
    /// The latency of every request in FillMode::Slow.
    double slowLatencySeconds = 8.0;
    /// Seeds the latency draws; the network's draws never touch the game's random numbers.
    std::uint64_t seed = 1;
    /// True: the network's clock is the frames' (it advances by each frame's delta, also while an
    /// ad holds the screen) and due callbacks are delivered on the network's thread at the start
    /// of a frame while the main thread waits for them, so a run is the same every time. False:
    /// the clock is the wall clock and the thread delivers as soon as a callback is due.
    bool deliverOnFrames = true;
    AdOverlayTiming timing;
};

/// The error object of a failed request or show.
struct NetworkError {
    std::string message;
};

/// The messages of the failures, as the callbacks receive them.
namespace messages {
inline constexpr std::string_view kNotInitialised = "The ad network is not initialised";
inline constexpr std::string_view kNetworkError = "Network error: the ad server could not be reached";
inline constexpr std::string_view kAlreadyShowing = "Another full-screen ad is already showing";
std::string noFill(std::string_view zoneId);      // "No fill: no ad available for zone <zone>"
std::string nothingLoaded(std::string_view zoneId);  // "No ad loaded for zone <zone>"
std::string noInventory(std::string_view zoneId);  // the house ads could not make one
}  // namespace messages

struct RequestCallbacks {
    std::function<void(const std::string& zoneId)> loaded;
    std::function<void(const NetworkError& error)> failed;
};

struct ShowCallbacks {
    std::function<void(const std::string& zoneId)> opened;
    std::function<void(const std::string& zoneId)> closed;
    /// Rewarded ads only: the video was watched to its end; arrives before `closed`.
    std::function<void(const std::string& zoneId)> rewardEarned;
    std::function<void(const NetworkError& error)> failed;
};

/// A local ad network that behaves like a vendor SDK: it answers requests after a latency, on
/// its own thread and never inside the caller's call, and shows its house ads as full-screen
/// foregrounds (see engine::ForegroundHost). Every operation may be called from any thread.
class AdNetwork : public engine::EngineService {
public:
    explicit AdNetwork(engine::Engine& engine);
    ~AdNetwork() override;

    /// The running engine's network, created on first use (on the main thread; from then on
    /// any thread may reach it).
    static AdNetwork& current();

    /// Takes effect for requests made after it; call before initialise.
    void configure(const NetworkConfig& config);
    const NetworkConfig& config() const;

    void initialise(const std::string& appKey);
    bool initialised() const;

    void requestInterstitial(const std::string& zoneId, RequestCallbacks callbacks);
    void requestRewardedVideo(const std::string& zoneId, RequestCallbacks callbacks);
    /// Shows the loaded ad of the zone (each load can be shown once); fails through
    /// `callbacks.failed` when none is loaded.
    void show(const std::string& zoneId, ShowCallbacks callbacks);

    /// The ad on screen, or null (main thread): what a player, the autoplayer or a test sees.
    const AdOverlay* showing() const;

    /// Makes the overlay of each ad shown; the house ads unless replaced (tests).
    using OverlayFactory = std::function<std::shared_ptr<AdOverlay>(AdKind kind, const AdOverlayTiming& timing)>;
    void setOverlayFactory(OverlayFactory factory);

    void shutDown() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sdk::adnetwork
