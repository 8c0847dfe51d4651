/*
 * Sums the CPU time that threads spend within Scope objects into one shared atomic total.
 */
#include "engine/render/driver_time.h"

#include <atomic>
#include <ctime>

namespace kovar::DriverTime {
namespace {

std::atomic<bool> measuring{false};
std::atomic<double> spent{0};

} // namespace

void SetMeasuring(bool on) {
    measuring = on;
}

bool IsMeasuring() {
    return measuring;
}

double Seconds() {
    return spent;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Scope::Scope() {
    if (measuring) {
        _start = ThreadCpuSeconds();
    }
}

Scope::~Scope() {
    // Still -1 if measuring was off at the start; a scope begun while it was on counts even if it
    // has since been switched off.
    if (_start >= 0) {
        spent.fetch_add(ThreadCpuSeconds() - _start);
    }
}

} // namespace kovar::DriverTime
