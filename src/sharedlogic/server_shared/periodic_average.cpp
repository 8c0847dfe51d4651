/*
 * Collects timestamped values and sorts those still inside the window whenever a snapshot is asked
 * for. Expired values leave only in GetSnapshot, so without snapshots a full window keeps refusing
 * new ones.
 */
#include "sharedlogic/server_shared/periodic_average.h"

#include <algorithm>

namespace kovar::ServerShared::Numeric {

void PeriodicAverageSimple::Add(std::int64_t val) {
    const Ticks now = _clock->UtcNow();
    const std::scoped_lock lock(_lock);
    if (std::ssize(_items) >= _maxItems) {
        return;
    }
    _items.push_back({val, now});
    ++_count;
}

PeriodicAverageSnapshot PeriodicAverageSimple::GetSnapshot() {
    const Ticks now = _clock->UtcNow();
    const std::scoped_lock lock(_lock);
    // A value aged exactly one period still counts.
    _count -= std::erase_if(_items, [&](const Wrap& item) { return now - item.Time > _period; });
    if (_items.empty()) {
        // Indexing below needs at least one value.
        return {};
    }
    std::vector<std::int64_t> values(_items.size());
    std::ranges::transform(_items, values.begin(), &Wrap::Value);
    std::ranges::sort(values);
    const auto at = [&](double share) {
        // Shares below 1 keep the index in range: of 10 values, 0.75 picks index 7 and 0.9 picks
        // index 9.
        return values[static_cast<std::size_t>(static_cast<double>(values.size()) * share)];
    };
    return {.Min = values.front(),
            .Max = values.back(),
            .Med = values[values.size() / 2],
            .Perc75 = at(0.75),
            .Perc90 = at(0.9),
            .Perc95 = at(0.95),
            .Count = _count};
}

} // namespace kovar::ServerShared::Numeric
