#pragma once

#include <cstddef>

namespace kovar::RecycledBlocks {

/// Memory for objects that are made and dropped all through a match: a freed block is kept for the next of its size
/// class (64 bytes apiece, up to 2 KiB), for any thread. Larger blocks come from the heap. So do all blocks under the
/// address sanitizer, so that a use after the end is caught.
void* Take(std::size_t size);
/// `size` is the one that it was taken with.
void Give(void* block, std::size_t size) noexcept;

/// For std::allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>& /*other*/) {}

    T* allocate(std::size_t count) { return static_cast<T*>(Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { Give(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const Allocator<U>& /*other*/) const {
        return true;
    }
};

} // namespace kovar::RecycledBlocks
