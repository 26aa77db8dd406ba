/*
 * Runs posted callbacks on one worker thread once their time has come. Time is either the sum of
 * the frame deltas given to advance() or the clock time since the start, as chosen at
 * construction. With frames, advance() collects what is due, hands it over as a batch and waits
 * for it to finish; otherwise the worker sleeps until the next due time by itself. The mutex
 * guards the pending map, the batch and the flags, and is released while callbacks run, so they
 * may post more.
 */
#include "sdk/adnetwork/DeliveryQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace sdk::adnetwork {
namespace {

/// A failing callback is logged; the network goes on delivering the others.
void runGuarded(const DeliveryQueue::Callback& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("[AdNetwork] --> deliver(): a callback failed: ") + e.what());
    } catch (...) {
        engine::Log::error("[AdNetwork] --> deliver(): a callback failed");
    }
}

}  // namespace

// The worker may enter run() at once, so the members it uses must be declared before `worker_`.
DeliveryQueue::DeliveryQueue(bool onFrames) : onFrames_(onFrames), worker_([this] { run(); }) {}

DeliveryQueue::~DeliveryQueue() { stop(); }

double DeliveryQueue::nowLocked() const {
    if (onFrames_) return frameClock_;
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

double DeliveryQueue::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

void DeliveryQueue::post(double delaySeconds, Callback callback) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    const double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;
    // Keys sort by due time, then by posting number: at clock 2.0 a delay of 0.5 is due at 2.5,
    // and two callbacks due then run in the order they were posted.
    pending_.emplace(Key{nowLocked() + delay, posted_++}, std::move(callback));
    if (!onFrames_) wake_.notify_one();
}

std::vector<DeliveryQueue::Callback> DeliveryQueue::takeDue(double time) {
    std::vector<Callback> due;
    // The map is ordered by time, so the first entry that is not yet due ends the search. The
    // caller holds the mutex.
    while (!pending_.empty() && pending_.begin()->first.first <= time) {
        due.push_back(std::move(pending_.begin()->second));
        pending_.erase(pending_.begin());
    }
    return due;
}

// Must not be called from a callback: with something due, it would wait for the very thread it
// runs on.
void DeliveryQueue::advance(double seconds) {
    std::unique_lock lock(mutex_);
    if (!onFrames_ || stopping_) return;
    if (seconds > 0.0) frameClock_ += seconds;
    // Taken here, so what the callbacks post waits for a later frame.
    batch_ = takeDue(frameClock_);
    if (batch_.empty()) return;
    batchWaiting_ = true;
    wake_.notify_one();
    // Waiting releases the mutex, which lets the worker take the batch and its callbacks post.
    batchDone_.wait(lock, [this] { return !batchWaiting_; });
}

void DeliveryQueue::runBatch(std::vector<Callback>& batch) {
    for (Callback& callback : batch) runGuarded(callback);
    batch.clear();  // what they captured goes here, on this thread, before the next batch
}

void DeliveryQueue::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (onFrames_) {
            wake_.wait(lock, [this] { return stopping_ || batchWaiting_; });
            // Stopping wins over a waiting batch, which is then dropped by stop().
            if (stopping_) break;
            std::vector<Callback> batch = std::move(batch_);
            batch_.clear();
            lock.unlock();
            runBatch(batch);
            lock.lock();
            batchWaiting_ = false;
            batchDone_.notify_all();
            continue;
        }
        if (pending_.empty()) {
            // May wake for a post, a stop or nothing at all; going round the loop checks
            // everything again.
            wake_.wait(lock);
            continue;
        }
        const double nextDue = pending_.begin()->first.first;
        if (nextDue > nowLocked()) {
            // Turns queue seconds back into a clock time: 1.3 means 1.3 seconds after `started_`.
            // A post wakes it early, so a callback due sooner is not held up.
            wake_.wait_until(lock, started_ + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(nextDue)));
            continue;
        }
        std::vector<Callback> batch = takeDue(nowLocked());
        lock.unlock();
        runBatch(batch);
        lock.lock();
    }
    // A frame waiting on a batch that will not run goes on.
    batchWaiting_ = false;
    batchDone_.notify_all();
}

void DeliveryQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    // A callback may call stop(), but a thread can't join itself.
    if (worker_.joinable() && !onNetworkThread()) worker_.join();
    // Declared outside the block so that the dropped callbacks are destroyed after the mutex is
    // released; destroying what they captured could call back into the queue.
    std::map<Key, Callback> dropped;
    std::vector<Callback> droppedBatch;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
        droppedBatch.swap(batch_);
    }
}

}  // namespace sdk::adnetwork
