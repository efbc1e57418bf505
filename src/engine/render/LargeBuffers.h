// Memory for the large buffers of painting (pictures' pixels, a glow's layers): from megabytes
// up it is asked for in huge pages where the system gives them on request, since a fresh buffer
// otherwise faults in a page at a time, at a cost above that of painting it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// `bytes` of memory (never null: throws std::bad_alloc), its contents unset; FreeLarge frees it.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* p);

// A std::allocator for containers of such buffers.
template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, size_t) { FreeLarge(p); }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
