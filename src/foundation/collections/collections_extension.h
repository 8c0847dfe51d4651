#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/time.h"

namespace kovar::CollectionsExtension {

/// Drawn from the gameplay generator. An empty list throws std::out_of_range.
template <class List>
auto& RandomElement(List& list) {
    if (std::empty(list)) {
        throw std::out_of_range("There is nothing to choose from");
    }
    return GlobalRandom().Pick(list);
}

/// In place, by a generator seeded from the clock.
template <class List>
List& Shuffle(List& list) {
    Random(static_cast<std::uint64_t>(Time::UtcNow())).Shuffle(list);
    return list;
}

} // namespace kovar::CollectionsExtension
