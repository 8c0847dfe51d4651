/*
 * Fills a queue from the three start-up lists and compares the concrete types of the waiting tasks
 * with the expected order. The tasks are only queued, never run, so the test covers the order and
 * not what the tasks do.
 */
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
#include "match/connection/connection_events_handler.h"
#include "match/connection/net_init_pro.h"
#include "metaclient/backend/request_queue_event_processor.h"
#include "metaclient/commands/task_init_user_profile.h"
#include "social/analytics/user_analytics.h"
#include "support/test_application.h"
#include "ui/framework/dialogs/task_setup_messageboxes.h"
#include "ui/match/player_healthbar.h"
#include "ui/menu/games_service_widget.h"
#include "ui/shop/purchaser.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace kovar {
namespace {

std::vector<std::type_index> KindsOf(const TaskQueue& queue) {
    std::vector<std::type_index> kinds;
    for (const Task* task : queue.PendingTasks()) {
        // The pointer is dereferenced so that typeid gives the task's own class; typeid(task)
        // would give the same pointer type for each. type_index wraps the result because type_info
        // cannot be copied into a vector.
        kinds.emplace_back(typeid(*task));
    }
    return kinds;
}

TEST(StartupLists, TheFirstVisitOfTheMenuQueuesTheCommonTheClientAndTheMenuTasksInOrder) {
    TestApplication game;
    game.MakeCurrent();
    TaskQueue queue;
    // All three lists add to one queue, so the order of these calls is part of the expected order.
    StartupLists::Current->Common(queue);
    StartupLists::Current->ClientOnly(queue);
    StartupLists::Current->Menu(queue);

    // Each service gives TaskCreateInstanceFromDI a distinct type, so swapping two of them, such
    // as AudioManager and Purchaser, is noticed.
    const std::vector<std::type_index> expected = {
        typeid(TaskSetupMessageboxes),
        typeid(TaskInitMessagePack),
        typeid(TaskInitDependencyInjection),
        typeid(TaskLoadConfig),
        typeid(TaskCreateInstanceFromDI<HUDLabels>),
        typeid(TaskCreateInstanceFromDI<AudioManager>),
        typeid(TaskCreateInstanceFromDI<NetInitPro>),
        typeid(TaskCreateInstanceFromDI<ConnectionEventsHandler>),
        typeid(TaskCreateInstanceFromDI<Purchaser>),
        typeid(TaskCreateInstanceFromDI<RequestQueueEventProcessor>),
        typeid(TaskInitUserProfile),
        typeid(TaskCreateInstanceFromDI<IUserAnalytics>),
        typeid(TaskCreateInstanceFromDI<GamesServiceSignIn>),
        typeid(TaskInitScene),
        typeid(TaskLoadAdditionalScene),
        typeid(TaskResetNetSceneLoader),
    };
    const std::vector<std::type_index> queued = KindsOf(queue);
    // Stops the test on a different length, since the loop indexes both vectors by the expected
    // size.
    ASSERT_EQ(queued.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(queued[i], expected[i]) << "task " << i + 1 << " is " << queued[i].name();
    }
}

} // namespace
} // namespace kovar
