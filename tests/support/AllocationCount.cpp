/*
 * Replaces the global operator new and delete with versions built on malloc and free, so that heap
 * requests made through new can be counted. The new forms share one helper, which raises a counter
 * and, while tracking is on, keeps the largest size asked for. The counters are relaxed atomics
 * that several threads may update; the functions at the end read them. The count is never reset,
 * so a caller compares its value before and after a phase.
 */
#include "support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_trackLargest{false};
std::atomic<size_t> g_largest{0};

void* Allocate(std::size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_trackLargest.load(std::memory_order_relaxed) &&
        n > g_largest.load(std::memory_order_relaxed))
        g_largest.store(n, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would take for failure, so a request for
    // 0 bytes gets 1.
    return std::malloc(n ? n : 1);
}
}  // namespace

// Kept in a file of their own so that no call site sees malloc and free inlined together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace testsupport {

long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void TrackLargestAllocation(bool on) {
    // Only switching on clears the old peak; after switching off it can still be read.
    if (on) g_largest.store(0, std::memory_order_relaxed);
    g_trackLargest.store(on, std::memory_order_relaxed);
}

size_t LargestAllocation() {
    return g_largest.load(std::memory_order_relaxed);
}

}  // namespace testsupport
