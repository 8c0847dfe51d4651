#pragma once

#include <cstddef>

namespace kovar {

/// Bytes that the process has allocated and not yet freed, in all threads: from the sanitizer's allocator under ASan,
/// else from malloc's arenas and its mapped chunks. Freed memory that an allocator keeps for later does not count.
std::size_t HeapInUse();

} // namespace kovar
