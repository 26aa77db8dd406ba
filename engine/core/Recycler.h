#pragma once
#include <cstddef>
#include <new>

namespace engine {

/// Freed blocks kept by size for the next object of about that size: tweens, routines and the
/// like come and go many times a second, and the heap need not see each of them. Blocks are
/// never given back; there are as many as were ever in use at once. Sizes above kLargest go to
/// the heap (all of them in address-sanitizer builds). Any thread.
class Recycler {
public:
    static constexpr std::size_t kGrain = 32;
    static constexpr std::size_t kLargest = 2048;

    static void* take(std::size_t size);
    static void give(void* block, std::size_t size) noexcept;
};

/// Allocates from the Recycler, up to N objects at a time from one block (a vector that
/// reserves N and stays within it never reaches the heap).
template <class T, std::size_t N = 1>
struct RecyclingAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    template <class U>
    struct rebind {
        using other = RecyclingAllocator<U, N>;
    };

    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U, N>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > N) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(Recycler::take(N * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n > N) ::operator delete(p);
        else Recycler::give(p, N * sizeof(T));
    }

    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }
};

}  // namespace engine
