#pragma once

#include <cstdint>

namespace kovar {

/// Counts what the calling thread allocates with operator new. A program that uses it has its global operator new
/// replaced by one that counts and then takes the memory from malloc. Under the address sanitizer nothing is
/// replaced, so that the sanitizer keeps its own checks: its allocation hook counts instead, and so counts malloc too.
///
///     const std::uint64_t before = AllocationCounter::Count();
///     engine.RunFrames();
///     const std::uint64_t allocations = AllocationCounter::Count() - before;
namespace AllocationCounter {

/// This thread's allocations since it started, but for those made while paused.
std::uint64_t Count();

/// While one lives, this thread's allocations are not counted: for stand-ins of what a real program leaves to the
/// kernel, such as the simulated network link.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
};

} // namespace AllocationCounter

} // namespace kovar
