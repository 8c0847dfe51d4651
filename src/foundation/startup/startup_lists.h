#pragma once

#include "engine/scene/per_engine.h"

#include <functional>

namespace kovar {

class TaskQueue;

/// What the initializers run. The tasks come from every layer, so the application supplies the lists.
struct StartupLists {
    using List = std::function<void(TaskQueue&)>;

    /// For every process.
    List Common;
    /// Once, on the first visit of the menu.
    List ClientOnly;
    /// On every visit of the menu.
    List Menu;

    static PerEngine<StartupLists> Current;
};

inline PerEngine<StartupLists> StartupLists::Current;

} // namespace kovar
