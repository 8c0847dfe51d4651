/*
 * Fills a task queue with the common start-up list and runs it on Wake, sending failures to
 * ReportFailure. Both Add methods forward to StartupLists::Current, which must be set before they
 * are called.
 */
#include "foundation/startup/initializer.h"

#include "engine/core/console.h"
#include "engine/scene/engine.h"
#include "foundation/startup/game_init_state.h"
#include "foundation/startup/startup_lists.h"

#include <cstdlib>
#include <limits>

namespace kovar {

void Initializer::AddCommonInitializationTasks(TaskQueue& queue) {
    StartupLists::Current->Common(queue);
}

void Initializer::AddClientOnlyInitializationTasks(TaskQueue& queue) {
    StartupLists::Current->ClientOnly(queue);
}

void Initializer::ReportFailure(const std::exception& error) {
    Console::Error("The game could not start: {}", error.what());
    if (Platform::Current().IsHeadless) {
        Engine::Current().Quit(EXIT_FAILURE);
    }
}

/// The rest of the scene needs the registrations when it wakes.
int Initializer::ExecutionOrder() const {
    // No component can ask for a lower value, though another could equal it.
    return std::numeric_limits<int>::min();
}

void Initializer::Wake() {
    const auto report = [](Task&, const std::exception& error) { ReportFailure(error); };
    AddCommonInitializationTasks(_taskQueue);
    // The handlers are subscribed before RunQueue, so they also catch a queue that completes or
    // fails within that call.
    _taskQueue.OnQueueComplete.Subscribe(this, [] { *GameInitState::InitComplete = true; });
    _taskQueue.OnQueueFailed.Subscribe(this, report);
    _taskQueue.OnTaskThrew.Subscribe(this, report);
    _taskQueue.RunQueue();
}

} // namespace kovar
