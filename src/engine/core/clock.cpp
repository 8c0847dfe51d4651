/*
 * Reads the system's clocks and sleeps for the frame loop.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace kovar {

double SystemClock::Seconds() const {
    // Setting the system's date does not move a steady clock, so waits reckoned from it stay
    // right.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Ticks SystemClock::UtcNow() const {
    using TickDuration = std::chrono::duration<Ticks, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
}

void SystemClock::SleepUntil(double seconds) {
    const double wait = seconds - Seconds();
    if (wait > 0) {
        const auto whole = static_cast<std::time_t>(wait);
        // 2.25 s becomes 2 s and 250,000,000 ns, as nanosleep wants less than a second in the
        // second field.
        const timespec span{whole, static_cast<long>((wait - static_cast<double>(whole)) * 1e9)};
        nanosleep(&span, nullptr);
    }
}

} // namespace kovar
