/*
 * Lets code read the time without knowing which clock supplies it.
 */
#pragma once

#include "engine/core/ticks.h"

namespace kovar {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;

    virtual bool IsSynced() const = 0;
    /// UTC.
    virtual Ticks Now() = 0;
};

} // namespace kovar
