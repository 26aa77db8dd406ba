#pragma once
// Counts every heap allocation of the program, so a benchmark can show what a frame or a step
// allocates. Replaces the global operator new: include it in exactly one file of a program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline long allocationsNow() { return allocations.load(std::memory_order_relaxed); }
}  // namespace bench

// Out of line: once inlined into each other's callers, GCC takes malloc and free for a mismatch
// with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++bench::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
