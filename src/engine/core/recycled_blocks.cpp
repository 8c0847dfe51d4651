/*
 * Keeps freed blocks in one linked list per size class, all under a single mutex, so that Take can
 * pop what Give pushed.
 */
#include "engine/core/recycled_blocks.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVAR_BLOCKS_UNRECYCLED 1
#endif
#endif

namespace kovar::RecycledBlocks {
namespace {

constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 32;

struct Block {
    Block* Next;
};

std::mutex freeMutex;
std::array<Block*, Classes> freeBlocks{};

std::size_t ClassOf(std::size_t size) {
#ifdef KOVAR_BLOCKS_UNRECYCLED
    (void)size;
    return Classes;
#else
    // Sizes 1 to 64 give class 0, 2048 gives 31 and 2049 gives 32, which is past the lists. Zero
    // counts as 1.
    return (std::max<std::size_t>(size, 1) - 1) / Granule;
#endif
}

} // namespace

void* Take(std::size_t size) {
    const std::size_t kind = ClassOf(size);
    if (kind >= Classes) {
        return ::operator new(size);
    }
    {
        const std::scoped_lock lock(freeMutex);
        if (Block* block = freeBlocks[kind]) {
            freeBlocks[kind] = block->Next;
            return block;
        }
    }
    // The whole class size, since the block may later serve a larger request: 100 bytes take 128.
    return ::operator new((kind + 1) * Granule);
}

void Give(void* block, std::size_t size) noexcept {
    const std::size_t kind = ClassOf(size);
    if (kind >= Classes) {
        ::operator delete(block);
        return;
    }
    auto* kept = static_cast<Block*>(block);
    const std::scoped_lock lock(freeMutex);
    // The link lies in the freed block itself, so keeping it allocates nothing.
    kept->Next = freeBlocks[kind];
    freeBlocks[kind] = kept;
}

} // namespace kovar::RecycledBlocks
