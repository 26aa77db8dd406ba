#include "engine/core/Recycler.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

struct Node {
    Node* next;
};

constexpr std::size_t kBuckets = Recycler::kLargest / Recycler::kGrain;

// Trivially destroyed, so blocks freed during static destruction still find their list.
std::array<Node*, kBuckets + 1> heads{};
std::mutex guard;

std::size_t bucketOf(std::size_t size) { return (size + Recycler::kGrain - 1) / Recycler::kGrain; }

// Under the address sanitizer every block comes from the heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

}  // namespace

void* Recycler::take(std::size_t size) {
    const std::size_t bucket = bucketOf(size);
    if (!kRecycle || size == 0 || bucket > kBuckets) return ::operator new(size);
    {
        const std::lock_guard lock(guard);
        if (Node* node = heads[bucket]) {
            heads[bucket] = node->next;
            return node;
        }
    }
    return ::operator new(bucket * kGrain);
}

void Recycler::give(void* block, std::size_t size) noexcept {
    const std::size_t bucket = bucketOf(size);
    if (!kRecycle || size == 0 || bucket > kBuckets) {
        ::operator delete(block);
        return;
    }
    auto* node = static_cast<Node*>(block);
    const std::lock_guard lock(guard);
    node->next = heads[bucket];
    heads[bucket] = node;
}

}  // namespace engine
