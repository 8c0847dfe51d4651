#pragma once

#include "foundation/startup/task.h"

namespace kovar {

/// Fills the global container with the services that client and server share. Only its first run does anything.
class TaskInitDependencyInjection final : public Task {
public:
    void Run() override;
};

} // namespace kovar
