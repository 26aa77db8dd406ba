#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace sdk::adnetwork {

/// The network's own thread and the callbacks waiting on it, each due at a time of the
/// network's clock. On frames (the game's mode) the clock is advanced by the frames and due
/// callbacks run on the thread while the advancing thread waits, so a run is the same every
/// time; otherwise the clock is the wall clock and the thread delivers as soon as one is due.
/// Callbacks never run on the thread that posts them, and every operation but advance() may be
/// called from any thread, callbacks included.
class DeliveryQueue {
public:
    using Callback = std::function<void()>;

    explicit DeliveryQueue(bool onFrames);
    ~DeliveryQueue();
    DeliveryQueue(const DeliveryQueue&) = delete;
    DeliveryQueue& operator=(const DeliveryQueue&) = delete;

    bool onFrames() const { return onFrames_; }
    /// Seconds of the network's clock since the queue was made.
    double now() const;
    /// Runs `callback` on the network's thread once `delaySeconds` have passed on its clock.
    void post(double delaySeconds, Callback callback);
    /// On frames only: moves the clock on and runs every callback then due that was posted
    /// before this call, returning once they have run. Never call it from a callback.
    void advance(double seconds);
    /// True on the network's thread.
    bool onNetworkThread() const { return std::this_thread::get_id() == worker_.get_id(); }
    /// Ends the thread after the callback it may be running; the rest are dropped.
    void stop();

private:
    using Key = std::pair<double, std::uint64_t>;  // due time, then the order of posting
    using Clock = std::chrono::steady_clock;

    void run();
    void runBatch(std::vector<Callback>& batch);
    double nowLocked() const;
    /// Takes the callbacks due by `time` out of the queue, in order.
    std::vector<Callback> takeDue(double time);

    const bool onFrames_;
    const Clock::time_point started_ = Clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the thread: something was posted, a batch asked, or stop
    std::condition_variable batchDone_; // the advancing thread: its batch has run
    std::map<Key, Callback> pending_;
    std::uint64_t posted_ = 0;
    double frameClock_ = 0.0;
    std::vector<Callback> batch_;  // on frames: handed to the thread by advance()
    bool batchWaiting_ = false;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace sdk::adnetwork
