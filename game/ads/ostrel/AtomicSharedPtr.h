#pragma once
#include <memory>
#include <mutex>
#include <utility>

namespace Ostrel {

/// A shared pointer that threads read and replace as a whole: what std::atomic<std::shared_ptr>
/// promises, kept behind a plain mutex. The standard library of our compiler (GCC 12) releases
/// the lock bit of its atomic shared pointer after a load with relaxed ordering, so the read of
/// the pointer is not ordered before the next writer's change: the thread sanitizer reports it,
/// and weakly ordered processors may indeed reorder it. A load costs one short lock.
template <class T>
class AtomicSharedPtr {
public:
    AtomicSharedPtr() = default;
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

    std::shared_ptr<T> load() const {
        std::lock_guard lock(mutex_);
        return pointer_;
    }

    void store(std::shared_ptr<T> desired) {
        std::lock_guard lock(mutex_);
        pointer_.swap(desired);
    }  // the old object goes after the lock is released, with `desired`

    /// Replaces the pointer with `desired` if it still is `expected`; otherwise `expected`
    /// becomes the current pointer and false is returned.
    bool compare_exchange_strong(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        std::lock_guard lock(mutex_);
        if (pointer_ != expected) {
            expected = pointer_;
            return false;
        }
        pointer_.swap(desired);
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> pointer_;
};

}  // namespace Ostrel
