#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace engine::detail {

/// Freed blocks of one size, kept for the next tween of that size: tweens come and go many times
/// a second (one per bullet fired), and the heap need not see each of them. The blocks are never
/// given back; there are as many as tweens of that kind were ever alive at once.
template <std::size_t Size>
class BlockRecycler {
public:
    static void* take() {
        {
            const std::lock_guard lock(mutex());
            if (Node* node = head()) {
                head() = node->next;
                return node;
            }
        }
        return ::operator new(Size);
    }

    static void give(void* block) noexcept {
        auto* node = static_cast<Node*>(block);
        const std::lock_guard lock(mutex());
        node->next = head();
        head() = node;
    }

private:
    struct Node {
        Node* next;
    };
    static_assert(Size >= sizeof(Node));

    // Trivially destroyed, so tweens released during static destruction still find them.
    static Node*& head() {
        static Node* first = nullptr;
        return first;
    }
    static std::mutex& mutex() {
        static std::mutex guard;
        return guard;
    }
};

/// Allocates single objects from the recycler of their size (arrays from the heap).
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static constexpr std::size_t kBlock = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(BlockRecycler<kBlock>::take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) ::operator delete(p);
        else BlockRecycler<kBlock>::give(p);
    }

    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }
};

/// A shared tween whose block (object and count together) is recycled when the last handle goes.
template <class T, class... Args>
std::shared_ptr<T> makeTween(Args&&... args) {
    return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine::detail
