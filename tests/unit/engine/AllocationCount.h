// The number of heap allocations this test program has made so far (operator new is replaced
// for the whole program), for tests that show a phase allocates nothing.
#pragma once

namespace enginetest {
long AllocationCount();
}
