#pragma once

#include "engine/core/ticks.h"

namespace kovar {

/// Where the frame loop gets its time. Game code reads `Time` instead.
class IClock {
public:
    virtual ~IClock() = default;

    /// Seconds since some fixed moment. It never goes back.
    virtual double Seconds() const = 0;
    virtual Ticks UtcNow() const = 0;
    /// May return early when a signal arrives.
    virtual void SleepUntil(double seconds) = 0;
};

class SystemClock final : public IClock {
public:
    double Seconds() const override;
    Ticks UtcNow() const override;
    void SleepUntil(double seconds) override;
};

/// Moves only when told to, so that a long match takes no longer than its work and runs the same way twice.
class SimulatedClock final : public IClock {
public:
    /// By default the date is 2026-01-15.
    explicit SimulatedClock(Ticks utcStart = UnixEpochTicks + 20'468 * TicksPerDay) : _utcStart(utcStart) {}

    void Advance(double seconds) { _seconds += seconds; }

    double Seconds() const override { return _seconds; }
    Ticks UtcNow() const override { return _utcStart + static_cast<Ticks>(_seconds * TicksPerSecond); }
    void SleepUntil(double seconds) override { _seconds = seconds > _seconds ? seconds : _seconds; }

private:
    Ticks _utcStart;
    double _seconds = 0;
};

} // namespace kovar
