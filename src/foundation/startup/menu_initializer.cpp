/*
 * Drives the start-up of the menu scene: a routine waits one frame, fills the task queue,
 * subscribes to its three outcomes and runs it. The per-engine flag, set only on completion,
 * decides whether the common and client-only tasks go in ahead of the menu's.
 */
#include "foundation/startup/menu_initializer.h"

#include "engine/render/screen.h"
#include "foundation/startup/game_init_state.h"
#include "foundation/startup/initializer.h"
#include "foundation/startup/startup_lists.h"

namespace kovar {

void MenuInitializer::Start() {
    StartRoutine(Initialize());
}

Routine MenuInitializer::Initialize() {
    co_await NextFrame{}; // lets the preloader be drawn
    Screen::SetNeverSleeps(true);

    if (!*_gameWasOnceInitialized) {
        Initializer::AddCommonInitializationTasks(_taskQueue);
        Initializer::AddClientOnlyInitializationTasks(_taskQueue);
    } else if (const Handle<Component> preloader = std::exchange(Preloader, nullptr).As<Component>()) {
        // On a return visit there is no long start-up to cover. The exchange has already cleared
        // the field, so HandleComplete does not call Hide on the destroyed preloader.
        Destroy(preloader->Object());
    }
    AddMenuInitializetionTasks();

    // Subscribed before RunQueue, since tasks that complete at once can finish the whole queue
    // inside that call.
    _taskQueue.OnQueueComplete.Subscribe(this, &MenuInitializer::HandleComplete);
    _taskQueue.OnQueueFailed.Subscribe(this, &MenuInitializer::HandleFailure);
    _taskQueue.OnTaskThrew.Subscribe(this, &MenuInitializer::HandleFailure);
    _taskQueue.RunQueue();
}

void MenuInitializer::AddMenuInitializetionTasks() {
    StartupLists::Current->Menu(_taskQueue);
}

void MenuInitializer::HandleComplete() {
    *_gameWasOnceInitialized = true;
    *GameInitState::InitComplete = true;
    if (TemporaryCamera) {
        TemporaryCamera->Object().SetActive(false);
    }
    if (Preloader) {
        Preloader->Hide();
    }
    OnInitComplete->Raise();
}

void MenuInitializer::HandleFailure(Task& /*task*/, const std::exception& error) {
    Initializer::ReportFailure(error);
    if (Preloader) {
        Preloader->ShowFailure(error.what());
    }
}

} // namespace kovar
