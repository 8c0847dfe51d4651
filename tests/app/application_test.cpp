/*
 * Starts the whole application in three ways and checks which scene is active and which services
 * can be resolved afterwards. One test starts a client, one a headless process, and one runs the
 * start-up work a second time to see that the services stay the same objects.
 */
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/localization/localization_data.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/signals/signal_bus.h"
#include "foundation/startup/initializer.h"
#include "foundation/startup/menu_initializer.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "support/free_port.h"
#include "support/test_application.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

TEST(Application, AClientStartsInTheMenuWithoutAskingAnyServer) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());

    EXPECT_TRUE(Scenes::Find("main_menu"));
    EXPECT_EQ(Scenes::Active().Name(), "BackgroundSceneMenu");
    EXPECT_EQ(Logged("Request config"), 0);
    // Compares addresses: both types must lead to one shared object, not to two equal ones.
    EXPECT_EQ(game.Resolve<Config>().Get(), game.Resolve<KovarConfig>().Get());
    EXPECT_EQ(game.Resolve<ILocalization>().Get(), game.Resolve<LocalizationData>().Get());
    EXPECT_TRUE(game.Resolve<Config>()->SharedConfig);
}

TEST(Application, AHeadlessProcessRunsTheCommonListInItsOwnSceneAndLoadsNoProfile) {
    TestApplication game(
        {.Arguments = {"-batchmode", "-nographics", "-noagones", "-serverport", std::to_string(FreePort()),
                       "-matchmakingData", "eyJtYXAiOiJUZXN0X1Nob290aW5nIn0="}});
    ASSERT_TRUE(game.RunStartup());

    EXPECT_EQ(Scenes::Active().Name(), "HeadlessBoot");
    EXPECT_TRUE(Scenes::FindComponent<Initializer>());
    EXPECT_TRUE(Scenes::FindComponent<ConfigureLogBehaviour>());
    EXPECT_FALSE(Scenes::Find("main_menu"));
    EXPECT_TRUE(game.Resolve<SignalBus>());
    // The shared logic is asked for by registration and not resolved, since its absence is the
    // expected result here.
    EXPECT_FALSE(ContainerHolder::Container().IsRegistred<ISharedLogic>());
}

TEST(Application, ServicesSurviveLaterVisitsOfTheMenuAndLaterCommonLists) {
    TestApplication game;
    ASSERT_TRUE(game.RunStartup());
    const Handle<SignalBus> bus = game.Resolve<SignalBus>();
    bool isReady = false;
    // Listens only after the first start-up, so the flag can be set only by the later menu visit.
    // The flag is declared before the subscription and so outlives it.
    const Subscription ready = MenuInitializer::OnInitComplete->Listen([&] { isReady = true; });

    Spawn<Initializer>();
    Scenes::Load("main_menu");
    ASSERT_TRUE(game.RunUntil([&] { return isReady; }));

    // The same address as before shows that neither the extra Initializer nor the reloaded menu
    // replaced the bus.
    EXPECT_EQ(game.Resolve<SignalBus>().Get(), bus.Get());
}

} // namespace
} // namespace kovar
