/*
 * Hands out raw memory, aligned for huge pages from 2 MiB up.
 */
#include "engine/render/LargeBuffers.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

void* AllocateLarge(size_t bytes) {
    constexpr size_t kHuge = size_t(2) << 20;
    void* p = nullptr;
    if (bytes >= kHuge) {
        // aligned_alloc wants a multiple of the alignment: 3 MiB becomes 4.
        const size_t whole = (bytes + kHuge - 1) / kHuge * kHuge;
        p = std::aligned_alloc(kHuge, whole);
#if defined(MADV_HUGEPAGE)
        if (p) madvise(p, whole, MADV_HUGEPAGE);
#endif
    } else {
        // malloc(0) may return null, which would look like a failure below.
        p = std::malloc(bytes > 0 ? bytes : 1);
    }
    if (!p) throw std::bad_alloc();
    return p;
}

void FreeLarge(void* p) {
    std::free(p);
}

}  // namespace engine
