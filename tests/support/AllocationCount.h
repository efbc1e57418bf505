// Heap allocations of this test program (operator new is replaced for every test program), for
// tests that show a phase allocates nothing or nothing beyond its input.
#pragma once

#include <cstddef>

namespace testsupport {

// Sanitizer builds bring their own allocator, which some counts do not survive.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif

// Allocations made so far.
long AllocationCount();
// Starts (and resets) or stops tracking the largest single allocation.
void TrackLargestAllocation(bool on);
size_t LargestAllocation();

}  // namespace testsupport
