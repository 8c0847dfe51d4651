/*
 * Counts live heap bytes through one of two allocator interfaces, picked at compile time by
 * whether address sanitizer is on.
 */
#include "support/heap_in_use.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVAR_HEAP_FROM_SANITIZER
#endif
#endif

#ifdef KOVAR_HEAP_FROM_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace kovar {

std::size_t HeapInUse() {
#ifdef KOVAR_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the chunks that malloc maps directly, so hblkhd is added.
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace kovar
