/*
 * Steps through the tasks by chaining events: a completion detaches the queue from its task and
 * starts the next, until the index reaches the end. Tasks that complete inside Run nest these
 * calls.
 */
#include "foundation/startup/task_queue.h"

namespace kovar {

void TaskQueue::RunNextTask() {
    if (_next == _tasks.size()) {
        OnQueueComplete.Raise();
        return;
    }
    // The index moves on before Run, so a nested call takes the following task.
    Task& task = *_tasks[_next++];
    OnBeforeTaskStart.Raise(task);
    task.OnComplete.Subscribe(this, &TaskQueue::HandleComplete);
    task.OnFailed.Subscribe(this, &TaskQueue::HandleFailure);
    _running = &task;
    try {
        task.Run();
    } catch (const std::exception& error) {
        // The exception also passes through the Run of each earlier task that completed at once.
        if (_running == &task) {
            // Detaching clears _running, so the outer frames that the exception passes through do
            // not report it again.
            Detach(task);
            OnTaskThrew.Raise(task, error);
        }
        throw;
    }
}

void TaskQueue::HandleComplete(Task& task) {
    Detach(task);
    RunNextTask();
}

void TaskQueue::HandleFailure(Task& task, const std::exception& error) {
    Detach(task);
    OnQueueFailed.Raise(task, error);
}

void TaskQueue::Detach(Task& task) {
    task.OnComplete.Unsubscribe(this);
    task.OnFailed.Unsubscribe(this);
    _running = nullptr;
}

} // namespace kovar
