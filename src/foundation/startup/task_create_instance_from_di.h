#pragma once

#include "foundation/injection/container.h"
#include "foundation/startup/task.h"

namespace kovar {

/// Brings a service to life by resolving it.
template <class T>
class TaskCreateInstanceFromDI final : public Task {
public:
    void Run() override {
        ContainerHolder::Container().Resolve<T>();
        Complete();
    }
};

} // namespace kovar
