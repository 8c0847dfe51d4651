#pragma once

#include "foundation/startup/task.h"

#include <vector>

namespace kovar {

/// Runs tasks strictly one after another, once. A failure stops it for good. It keeps its tasks until it is destroyed.
class TaskQueue : public Tracked {
public:
    void AddTask(std::unique_ptr<Task> task) { _tasks.push_back(std::move(task)); }

    template <class T, class... Args>
    void AddTask(Args&&... args) {
        AddTask(std::make_unique<T>(std::forward<Args>(args)...));
    }

    void RunQueue() { RunNextTask(); }

    /// The tasks not yet started, in order.
    std::vector<const Task*> PendingTasks() const {
        std::vector<const Task*> pending;
        for (std::size_t i = _next; i < _tasks.size(); ++i) {
            pending.push_back(_tasks[i].get());
        }
        return pending;
    }

    Event<Task&> OnBeforeTaskStart;
    Event<> OnQueueComplete;
    /// A task has reported a failure.
    Event<Task&, const std::exception&> OnQueueFailed;
    /// An exception is leaving a task's Run. It goes on to whoever made the task start.
    Event<Task&, const std::exception&> OnTaskThrew;

private:
    void RunNextTask();
    void HandleComplete(Task& task);
    void HandleFailure(Task& task, const std::exception& error);
    void Detach(Task& task);

    std::vector<std::unique_ptr<Task>> _tasks;
    std::size_t _next = 0;
    Task* _running = nullptr;
};

} // namespace kovar
