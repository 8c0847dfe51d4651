#pragma once

#include "engine/core/clock.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kovar::ServerShared::Numeric {

struct PeriodicAverageSnapshot {
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Med = 0;
    std::int64_t Perc75 = 0;
    std::int64_t Perc90 = 0;
    std::int64_t Perc95 = 0;
    std::int64_t Count = 0;

    bool operator==(const PeriodicAverageSnapshot&) const = default;
};

/// The spread of the values added within the last `period`. Values beyond `maxItems` in the window are dropped.
/// Thread-safe.
class PeriodicAverageSimple {
public:
    PeriodicAverageSimple(Ticks period, int maxItems, std::shared_ptr<IClock> clock = std::make_shared<SystemClock>())
        : _period(period), _maxItems(maxItems), _clock(std::move(clock)) {}

    void Add(std::int64_t val);
    /// Forgets what has left the window.
    PeriodicAverageSnapshot GetSnapshot();

private:
    struct Wrap {
        std::int64_t Value = 0;
        Ticks Time = 0;
    };

    Ticks _period;
    int _maxItems;
    std::shared_ptr<IClock> _clock;
    std::mutex _lock;
    std::vector<Wrap> _items;
    std::int64_t _count = 0;
};

} // namespace kovar::ServerShared::Numeric
