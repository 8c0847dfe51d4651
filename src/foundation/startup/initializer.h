#pragma once

#include "engine/scene/component.h"
#include "foundation/startup/task_queue.h"

namespace kovar {

/// Starts the game in a scene other than the menu: runs the common list when it wakes.
class Initializer final : public Component {
public:
    static void AddCommonInitializationTasks(TaskQueue& queue);
    static void AddClientOnlyInitializationTasks(TaskQueue& queue);

    /// Logs why the start-up has stopped. A headless process has nobody to tell, and quits with an error.
    static void ReportFailure(const std::exception& error);

private:
    int ExecutionOrder() const override;
    void Wake() override;

    TaskQueue _taskQueue;
};

} // namespace kovar
