/*
 * Exercises the ad network from request to closed ad: when answers arrive, on which thread, in
 * what order, and what each failure says. Callbacks write into a journal, and the tests compare
 * its entries with the expected sequence. Most tests deliver on frames, where stepping the world
 * moves the network along and results are repeatable; others use the wall clock, where they must
 * wait for answers. Requests and shows are answered through their callbacks, so a test has to step
 * at least one frame before it looks.
 */
#include "sdk/adnetwork/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/sdk/FakeAdOverlay.h"

namespace {

using adnetwork_test::FakeAdOverlay;
using sdk::adnetwork::AdNetwork;
using sdk::adnetwork::FillMode;
using sdk::adnetwork::NetworkConfig;
using sdk::adnetwork::NetworkError;
using sdk::adnetwork::RequestCallbacks;
using sdk::adnetwork::ShowCallbacks;

constexpr const char* kZone = "0123456789abcdef01234567";

/// What the callbacks said, in order, with the thread they said it on and, when the network
/// delivers on frames (while the main thread waits), the game frame.
class Journal {
public:
    // Pass false when the network delivers on the wall clock. The main thread may then be running
    // a frame while a callback is noted, and reading the frame count would race with it.
    explicit Journal(bool notesFrames = true) : notesFrames_(notesFrames) {}
    void note(std::string entry) {
        // Callbacks write from the network's thread while the test reads from its own, so every
        // access to the lists takes this lock.
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
        threads_.push_back(std::this_thread::get_id());
        if (notesFrames_) frames_.push_back(engine::Engine::current().time().frameCount);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        threads_.clear();
        frames_.clear();
    }
    // Returns a copy made under the lock, so the caller can go through it while more entries
    // arrive.
    std::vector<std::string> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::int64_t> frames() const {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

    // These callbacks keep a pointer to the journal, which must therefore outlive each request and
    // show it was given to.
    RequestCallbacks request() {
        return {[this](const std::string& zone) { note("loaded " + zone); },
                [this](const NetworkError& e) { note("failed: " + e.message); }};
    }
    ShowCallbacks show() {
        return {[this](const std::string&) { note("opened"); }, [this](const std::string&) { note("closed"); },
                [this](const std::string&) { note("reward"); },
                [this](const NetworkError& e) { note("show failed: " + e.message); }};
    }

private:
    const bool notesFrames_;
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    std::vector<std::thread::id> threads_;
    std::vector<std::int64_t> frames_;
};

/// The game's side of a show: its hooks and its first Update after, in the same journal.
struct GameSide : engine::Behaviour {
    Journal* journal = nullptr;
    // Armed by the test and cleared by the next Update, so one update at most is noted each time
    // it is set.
    bool noteUpdates = false;
    void Update() override {
        if (noteUpdates) journal->note("update");
        noteUpdates = false;
    }
    void OnApplicationPause(bool paused) override { journal->note(paused ? "pause" : "resume"); }
};

class AdNetworkTest : public testing_support::EngineTest {
protected:
    AdNetwork& network() { return AdNetwork::current(); }

    /// Plain overlays unless the house ads are asked for.
    void start(NetworkConfig config = {}, bool houseAds = false) {
        // Configuration and overlay factory are set before initialise, so the network starts with
        // them in place.
        network().configure(config);
        if (!houseAds) network().setOverlayFactory(adnetwork_test::fakeOverlays());
        network().initialise("test-app-key");
    }
    /// Loads one rewarded video of kZone.
    void loadOne() {
        // The journal must be empty on entry, since the check below expects the load to be its one
        // entry. Two seconds outlast the longest normal latency of 1.5.
        network().requestRewardedVideo(kZone, journal.request());
        stepSeconds(2.0);
        ASSERT_EQ(journal.entries(), std::vector<std::string>{std::string("loaded ") + kZone});
    }
    /// Frames for `seconds` of a clock that runs while the game's stands still.
    void stepFrames(double seconds) { step(static_cast<int>(seconds * 60.0) + 1); }
    void tap(engine::Vec2 at) {
        // Press and release both come before the step, so a single frame sees the whole tap.
        engine::Input::current().press(at);
        engine::Input::current().release(at);
        step();
    }

    Journal journal;
};

TEST_F(AdNetworkTest, AnswersComeAfterALatencyDrawnFromTheNetworksOwnSeededGenerator) {
    const auto arrivals = [this](std::uint64_t seed) {
        restart();
        // The game's generator gets a known seed. After the ads have been answered its next draw
        // is compared with the first draw after seeding again; they agree only if nothing drew
        // from it meanwhile.
        engine::Random::seed(99);
        NetworkConfig config;
        config.seed = seed;
        start(config);
        // This journal lives only as long as the lambda's call, so the step of two seconds must
        // see all 20 requests answered; the count below confirms it.
        Journal answers;
        for (int i = 0; i < 20; ++i) network().requestRewardedVideo(kZone, answers.request());
        const std::int64_t asked = world->time().frameCount;
        stepSeconds(2.0);
        EXPECT_EQ(answers.entries().size(), 20u);
        const std::uint64_t gameDraw = engine::Random::nextBits();
        engine::Random::seed(99);
        EXPECT_EQ(gameDraw, engine::Random::nextBits()) << "the game's random numbers are untouched";
        std::vector<std::int64_t> framesAfter;
        // Frames are counted from the request, so two runs can be compared whatever frame they
        // began on.
        for (std::int64_t frame : answers.frames()) framesAfter.push_back(frame - asked);
        return framesAfter;
    };
    const std::vector<std::int64_t> first = arrivals(7);
    for (std::int64_t frames : first) {
        // Delivered at the start of the first frame at or past the latency, before its count.
        EXPECT_GE(frames, 0.3 * 60 - 1);
        EXPECT_LE(frames, 1.5 * 60);
    }
    // The range of 0.3 to 1.5 seconds is 72 frames wide; 20 draws must cover more than 30 of them,
    // which a constant latency would not.
    EXPECT_GT(*std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end()), 30)
        << "the latencies spread over the range";
    EXPECT_EQ(arrivals(7), first) << "the same seed answers on the same frames";
    EXPECT_NE(arrivals(8), first);
}

TEST_F(AdNetworkTest, EachFillModeAnswersWithItsOutcome) {
    struct Case {
        FillMode mode;
        // The earliest time, in seconds after the request, at which an answer may come.
        double notBefore;
        std::string answer;
    };
    const Case cases[] = {
        {FillMode::Fill, 0.3, std::string("loaded ") + kZone},
        {FillMode::NoFill, 0.3, std::string("failed: No fill: no ad available for zone ") + kZone},
        {FillMode::Fail, 0.3, "failed: Network error: the ad server could not be reached"},
        {FillMode::Slow, 8.0, std::string("loaded ") + kZone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sdk::adnetwork::fillModeName(c.mode)));
        restart();
        NetworkConfig config;
        config.mode = c.mode;
        start(config);
        Journal answers;
        network().requestRewardedVideo(kZone, answers.request());
        // Stops 0.05 seconds short and expects silence, then goes 1.5 further. Fill is silent
        // until 0.25 and answered by 1.75; Slow is silent until 7.95 and answered by 9.45.
        stepSeconds(c.notBefore - 0.05);
        EXPECT_TRUE(answers.entries().empty());
        stepSeconds(1.5);
        EXPECT_EQ(answers.entries(), std::vector<std::string>{c.answer});
    }
}

TEST_F(AdNetworkTest, CallbacksArriveOnTheNetworksThreadNeverInsideTheCall) {
    for (const bool onFrames : {true, false}) {
        SCOPED_TRACE(onFrames ? "on frames" : "on the wall clock");
        restart();
        NetworkConfig config;
        // Zero latency is the hardest case: the answer is due at once and still must not arrive
        // inside the call that asked for it.
        config.minLatencySeconds = config.maxLatencySeconds = 0.0;
        config.deliverOnFrames = onFrames;
        start(config);
        Journal answers(onFrames);
        network().requestRewardedVideo(kZone, answers.request());
        // Nothing was loaded for this zone, so the show fails, and that failure is the second of
        // the two answers awaited below.
        network().show("nothing-here", answers.show());
        // Nothing may run on this thread inside the calls; on frames nothing runs before a frame.
        if (onFrames) {
            EXPECT_TRUE(answers.entries().empty());
        }
        // Steps serve delivery on frames and sleeps serve delivery on the wall clock. The limit of
        // 2000 turns ends the wait if an answer never comes.
        for (int i = 0; i < 2000 && answers.entries().size() < 2; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(answers.entries().size(), 2u);
        for (std::thread::id thread : answers.threads()) EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(AdNetworkTest, AShowOpensThenRewardsThenClosesAsTheGameResumes) {
    // Uses the real house ad in place of the fake overlay, so its close button appears by its own
    // rules.
    start({}, true);
    auto& game = engine::GameObject::create("Game").addComponent<GameSide>();
    // Set before any frame runs, because the hooks write through this pointer without checking it.
    game.journal = &journal;
    loadOne();
    journal.clear();

    network().show(kZone, journal.show());
    // The call itself changes nothing; pausing the game and opening the ad happen in the next
    // frame.
    EXPECT_TRUE(journal.entries().empty());
    const std::int64_t frameOfShow = world->time().frameCount;
    step();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"pause", "opened"})) << "opened once it is on screen";
    ASSERT_NE(network().showing(), nullptr);
    EXPECT_EQ(network().showing()->kind(), sdk::adnetwork::AdKind::Rewarded);
    EXPECT_FALSE(network().showing()->closeButton()) << "no close button before the end";

    stepFrames(15.0);  // its own clock; the game's stands still
    EXPECT_EQ(world->time().frameCount, frameOfShow);
    ASSERT_TRUE(network().showing()->playedToEnd());
    ASSERT_TRUE(network().showing()->closeButton());
    tap(*network().showing()->closeButton());
    // Armed after the tap, so the entry marks the first Update once the ad has been dismissed. Its
    // place at the end shows that resume, reward and closed all came earlier.
    game.noteUpdates = true;
    step();
    EXPECT_EQ(network().showing(), nullptr);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"pause", "opened", "resume", "reward", "closed", "update"}));
    const std::vector<std::int64_t> frames = journal.frames();
    EXPECT_EQ(frames.back(), frameOfShow + 1) << "all of it before the first Update of the game's next frame";
}

TEST_F(AdNetworkTest, AnInterstitialClosesAfterItsSkipTimeWithoutAReward) {
    start();
    network().requestInterstitial(kZone, journal.request());
    stepSeconds(2.0);
    journal.clear();
    network().show(kZone, journal.show());
    step();
    stepFrames(5.0);
    tap(FakeAdOverlay::kCloseButton);
    step();
    // There is no GameSide in this test, so no pause or resume is noted. The missing reward is the
    // point: closing an interstitial must not grant one.
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(AdNetworkTest, AShowNeedsALoadOfItsOwnAndRequestsNeedTheNetworkInitialised) {
    // Made before start(), so both are refused, and the refusals come through the callbacks like
    // other answers.
    network().requestRewardedVideo(kZone, journal.request());
    network().show(kZone, journal.show());
    step();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"failed: The ad network is not initialised",
                                                           "show failed: The ad network is not initialised"}));

    journal.clear();
    start();
    network().show(kZone, journal.show());
    step();
    // The request refused earlier does not count as a load, even though the network has been
    // initialised since.
    EXPECT_EQ(journal.entries(), std::vector<std::string>{std::string("show failed: No ad loaded for zone ") + kZone});

    journal.clear();
    loadOne();
    network().show("another-zone", journal.show());
    step();
    // The journal still holds the entry for the load, so only the last one is compared. A load of
    // one zone does not serve another.
    EXPECT_EQ(journal.entries().back(), "show failed: No ad loaded for zone another-zone");
}

TEST_F(AdNetworkTest, TwoRequestsOfOneZoneAreBothAnsweredAndEachLoadShowsOnce) {
    start();
    network().requestRewardedVideo(kZone, journal.request());
    network().requestRewardedVideo(kZone, journal.request());
    stepSeconds(2.0);
    EXPECT_EQ(journal.entries(), std::vector<std::string>(2, std::string("loaded ") + kZone));

    // Plays a rewarded ad past its end, taps the fake overlay's close button and gives the closing
    // one more frame.
    const auto watchToTheEnd = [this] {
        stepFrames(15.0);
        tap(FakeAdOverlay::kCloseButton);
        step();
    };
    journal.clear();
    // Two loads are at hand. The first show uses one, the refused show uses none, the next uses
    // the second, and the last finds nothing left.
    network().show(kZone, journal.show());
    step();
    network().show(kZone, journal.show());  // one ad at a time; this load is kept
    watchToTheEnd();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"opened", "show failed: Another full-screen ad is already showing",
                                                           "reward", "closed"}));
    journal.clear();
    network().show(kZone, journal.show());
    step();
    watchToTheEnd();
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"opened", "reward", "closed"}));
    journal.clear();
    network().show(kZone, journal.show());
    step();
    EXPECT_EQ(journal.entries(), std::vector<std::string>{std::string("show failed: No ad loaded for zone ") + kZone});
}

/// Deliveries on the wall clock while other threads ask for ads and shows, and the callbacks
/// ask again, as the game's controllers do: a run for the thread sanitizer.
TEST_F(AdNetworkTest, RequestsAndShowsFromSeveralThreadsWhileCallbacksArrive) {
    NetworkConfig config;
    config.deliverOnFrames = false;
    // Latencies of at most 2 milliseconds and ads of 0.05 seconds pack many deliveries and shows
    // into a short run, so the threads really do overlap.
    config.minLatencySeconds = 0.0;
    config.maxLatencySeconds = 0.002;
    config.timing.rewardedSeconds = 0.05;
    config.timing.interstitialSkipSeconds = 0.05;
    start(config);

    constexpr int kThreads = 4;
    constexpr int kRequestsEach = 25;
    // Atomic because the network's thread counts in callbacks while the main thread polls the
    // totals.
    std::atomic<int> loaded{0}, failed{0}, answeredShows{0}, openedShows{0}, reloads{0};
    RequestCallbacks reloadOnce;
    // A reload only counts itself and asks for nothing more, which is what ends the chain of
    // requests.
    reloadOnce.loaded = [&](const std::string&) { ++loaded; };
    std::function<void(const std::string&)> onLoaded = [&](const std::string& zone) {
        ++loaded;
        // Asks again from inside a callback, which must not block on the network. There are 4 * 25
        // = 100 first loads and each passes the limit once, so 100 reloads follow.
        if (reloads++ < kThreads * kRequestsEach) network().requestRewardedVideo(zone, reloadOnce);
    };
    ShowCallbacks shows;
    shows.opened = [&](const std::string&) { ++openedShows; };
    // A show ends in either closed or failed, so counting both in one total gives one answer per
    // show. Opened is counted apart, as an opened show is answered again when it closes.
    shows.closed = [&](const std::string&) { ++answeredShows; };
    shows.failed = [&](const NetworkError&) { ++answeredShows; };

    std::vector<std::thread> askers;
    for (int t = 0; t < kThreads; ++t)
        askers.emplace_back([&, t] {
            const std::string zone = "zone-" + std::to_string(t);
            for (int i = 0; i < kRequestsEach; ++i) {
                network().requestRewardedVideo(zone, {onLoaded, [&](const NetworkError&) { ++failed; }});
                // Usually asked before the load has arrived or while another ad is up, so many of
                // these fail; a failure counts as an answer too.
                network().show(zone, shows);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    // If a callback is lost, the loop ends here and the counts below fail, instead of the test
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // 2 * 4 * 25 = 200: each of the 100 requests loads once and is reloaded once.
    const int expectedLoads = 2 * kThreads * kRequestsEach;
    // The main thread runs frames meanwhile and presses the close button of whatever shows.
    while (std::chrono::steady_clock::now() < deadline &&
           (loaded < expectedLoads || answeredShows < kThreads * kRequestsEach)) {
        // Shows go on only if open ads get closed, so a close button is tapped as soon as there is
        // one. Both branches run a frame.
        if (const auto* overlay = network().showing(); overlay && overlay->closeButton()) tap(*overlay->closeButton());
        else step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The threads use this function's locals by reference, so they are joined before the checks
    // and before those locals go away.
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(loaded, expectedLoads);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(answeredShows, kThreads * kRequestsEach);
    // Without this the test would pass even if every show had been refused.
    EXPECT_GT(openedShows, 0);
}

}  // namespace
