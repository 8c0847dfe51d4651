#pragma once

#include "engine/scene/per_engine.h"

namespace kovar {

struct GameInitState {
    /// Set when the first start-up queue completes, and never cleared.
    static inline PerEngine<bool> InitComplete;
};

} // namespace kovar
