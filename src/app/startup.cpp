/*
 * Defines the start-up sequence as three functions that each fill a TaskQueue: one with the common
 * tasks, one with those of a client, one with those of the menu. Order matters within a list: the
 * container is filled before tasks resolve services from it, and the user profile is set up before
 * the services that need it.
 */
#include "app/startup.h"

#include "app/registrations.h"
#include "app/task_init_message_pack.h"
#include "app/task_init_scene.h"
#include "engine/audio/audio_manager.h"
#include "foundation/config/task_load_config.h"
#include "foundation/startup/startup_lists.h"
#include "foundation/startup/task_create_instance_from_di.h"
#include "foundation/startup/task_load_additional_scene.h"
#include "foundation/startup/task_queue.h"
#include "foundation/startup/task_reset_net_scene_loader.h"
#include "match/bots/test_driver.h"
#include "match/connection/connection_events_handler.h"
#include "match/connection/net_init_pro.h"
#include "match/net/net_scenes.h"
#include "metaclient/backend/request_queue_event_processor.h"
#include "metaclient/commands/task_init_user_profile.h"
#include "social/analytics/user_analytics.h"
#include "ui/framework/dialogs/task_setup_messageboxes.h"
#include "ui/match/player_healthbar.h"
#include "ui/menu/games_service_widget.h"
#include "ui/shop/purchaser.h"

namespace kovar {
namespace {

void AddCommonTasks(TaskQueue& queue) {
    queue.AddTask<TaskSetupMessageboxes>();
    queue.AddTask<TaskInitMessagePack>();
    // The tasks below that create an instance resolve it from the container, so they have to stay
    // behind this one.
    queue.AddTask<TaskInitDependencyInjection>();
    queue.AddTask<TaskLoadConfig>();

    // Services that go to work when they are made.
    queue.AddTask<TaskCreateInstanceFromDI<HUDLabels>>();
    queue.AddTask<TaskCreateInstanceFromDI<AudioManager>>();
    queue.AddTask<TaskCreateInstanceFromDI<NetInitPro>>();
    queue.AddTask<TaskCreateInstanceFromDI<ConnectionEventsHandler>>();
    queue.AddTask<TaskCreateInstanceFromDI<Purchaser>>();
    // With -drive, the test driver plays from the first screen on.
    if (TestDriver::IsWanted()) {
        queue.AddTask<TaskCreateInstanceFromDI<TestDriver>>();
    }
}

void AddClientOnlyTasks(TaskQueue& queue) {
    queue.AddTask<TaskCreateInstanceFromDI<RequestQueueEventProcessor>>();
    queue.AddTask<TaskInitUserProfile>();
    // What needs the profile: analytics, and then the games service.
    queue.AddTask<TaskCreateInstanceFromDI<IUserAnalytics>>();
    queue.AddTask<TaskCreateInstanceFromDI<GamesServiceSignIn>>();
}

// TaskInitScene comes first, so the menu's screen is queued ahead of the background scene.
void AddMenuTasks(TaskQueue& queue) {
    queue.AddTask<TaskInitScene>();
    queue.AddTask<TaskLoadAdditionalScene>(std::string(NetScenes::BackgroundSceneMenu));
    queue.AddTask<TaskResetNetSceneLoader>();
}

} // namespace

// Stores the functions and not filled queues. AddCommonTasks thus asks TestDriver::IsWanted when a
// queue is built, not when the lists are installed.
void InstallStartupLists() {
    *StartupLists::Current = {.Common = AddCommonTasks, .ClientOnly = AddClientOnlyTasks, .Menu = AddMenuTasks};
}

} // namespace kovar
