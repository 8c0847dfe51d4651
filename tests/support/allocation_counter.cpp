#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVAR_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KOVAR_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace kovar {
namespace {

thread_local std::uint64_t allocations = 0;
thread_local int pauses = 0;

#ifdef KOVAR_ADDRESS_SANITIZER

// Replacing operator new would take the sanitizer's checks away from every new, so its hooks count instead.
void CountAllocation(const volatile void* /*memory*/, std::size_t /*size*/) {
    allocations += pauses == 0 ? 1 : 0;
}

void IgnoreFree(const volatile void* /*memory*/) {}

const bool hooked = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;

#endif

} // namespace

#ifndef KOVAR_ADDRESS_SANITIZER

} // namespace kovar

// The standard library's other forms (arrays, nothrow) call these two, and its deletes free what malloc gave.
void* operator new(std::size_t size) {
    kovar::allocations += kovar::pauses == 0 ? 1 : 0;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    kovar::allocations += kovar::pauses == 0 ? 1 : 0;
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, ((size == 0 ? 1 : size) + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}

namespace kovar {

#endif

std::uint64_t AllocationCounter::Count() {
#ifdef KOVAR_ADDRESS_SANITIZER
    if (!hooked) {
        std::abort(); // nothing would be counted, and every test of it would pass
    }
#endif
    return allocations;
}

AllocationCounter::Pause::Pause() {
    ++pauses;
}

AllocationCounter::Pause::~Pause() {
    --pauses;
}

} // namespace kovar
