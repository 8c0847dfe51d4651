/*
 * Records every registration made during start-up and compares the record with a fixed list of
 * service types. The list is matched as an ordered subsequence, so other registrations may lie
 * between its rows, but each row must be found after the one before it. The same record then shows
 * whether a second Initializer adds anything.
 */
#include "app/registrations.h"
#include "content/definitions/definitions_container.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/playlist_controller.h"
#include "engine/canvas/canvas.h"
#include "foundation/collections/single_object.h"
#include "foundation/config/kovar_config.h"
#include "foundation/helpers/fps_rizuruv.h"
#include "foundation/localization/localization_data.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/logging/logger.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "foundation/startup/initializer.h"
#include "foundation/updates/update_provider.h"
#include "match/bots/map_data.h"
#include "match/connection/battle_starter.h"
#include "match/connection/connection_events_handler.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/net_init_pro.h"
#include "match/gameplay/view/aim_helper_preset.h"
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/shot_effects.h"
#include "metaclient/backend/network_state.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/request_queue_event_processor.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/storage/storage.h"
#include "sharedlogic/definitions/localization_def_container.h"
#include "sharedlogic/modules/money_module.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/user_analytics.h"
#include "social/chat/bad_word_filter.h"
#include "social/chat/kovar_chat_client.h"
#include "support/test_application.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/lootbox/lootbox_notifications.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/player_healthbar.h"
#include "ui/menu/games_service_widget.h"
#include "ui/menu/ladder_screen.h"
#include "ui/shop/purchaser.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

/// The shared services in the order that the start-up registers them; the balance tables follow IGameDefinitions.
const std::vector<TypeId> Rows = {
    TypeId::Of<Gui>(),
    TypeId::Of<IGui>(),
    TypeId::Of<HUD>(),
    TypeId::Of<NetGameServerToMasterServerConnector::GameServerParameters>(),
    TypeId::Of<SignalBus>(),
    TypeId::Of<ILogger>(),
    TypeId::Of<HUDData>(),
    TypeId::Of<MapData>(),
    TypeId::Of<SingleObjectStack<DynamicLight>>(),
    TypeId::Of<LocalizationData>(),
    TypeId::Of<ILocalization>(),
    TypeId::Of<ConfigureLogBehaviour>(),
    TypeId::Of<KovarChatClient>(),
    TypeId::Of<chat::BadWordFilterAdapter>(),
    TypeId::Of<chat::IBadWordFilter>(),
    TypeId::Of<AimHelperPresetContainer>(),
    TypeId::Of<CameraStack>(),
    TypeId::Of<DuskHarbor::FPSRizuruv>(),
    TypeId::Of<SharedTime>(),
    TypeId::Of<CommandProcessor>(),
    TypeId::Of<UpdateProvider>(),
    TypeId::Of<NetworkState>(),
    TypeId::Of<Purchaser>(),
    TypeId::Of<PurchaserSettings>(),
    TypeId::Of<HUDLabels>(),
    TypeId::Of<AudioManager>(),
    TypeId::Of<PlayerSettings>(),
    TypeId::Of<PlaylistController>(),
    TypeId::Of<ExitToMenuProcessor>(),
    TypeId::Of<ConnectionEventsHandler>(),
    TypeId::Of<RequestQueueEventProcessor>(),
    TypeId::Of<IUserAnalytics>(),
    TypeId::Of<GamesServiceSignIn>(),
    TypeId::Of<AdsManager>(),
    TypeId::Of<LadderNotifications>(),
    TypeId::Of<LootboxNotifications>(),
    TypeId::Of<NetInitPro>(),
    TypeId::Of<KovarConfig>(),
    TypeId::Of<PlayerAnimationSets>(),
    TypeId::Of<Config>(),
    TypeId::Of<Canvas>(),
    TypeId::Of<DefinitionsContainer>(),
    TypeId::Of<Definitions>(),
    TypeId::Of<IGameDefinitions>(),
    TypeId::Of<LocalizationDefContainer>(),
    TypeId::Of<DefList<LocalizationDef>>(),
    TypeId::Of<RequestQueue>(),
    TypeId::Of<IPlayerIdProvider>(),
    TypeId::Of<MoneyModule>(),
    TypeId::Of<BattleStarter>(),
    TypeId::Of<IStorage>(),
};

// The search only moves forward. If the record holds Gui, another type and IGui, the first two
// rows match entries 1 and 3 and the other type is passed over. If IGui came only before Gui, the
// search would start after Gui, reach the end and fail.
TEST(ServiceRegistrations, TheFirstCommonListRegistersEveryServiceInOrderAndALaterOneNothing) {
    TestApplication game;
    game.MakeCurrent();
    std::vector<ContainerKey> made;
    // Declared after the vector that the callback writes to, so it is destroyed first.
    Tracked listener;
    // Subscribed before start-up runs, so that the first registrations are recorded too.
    ContainerHolder::Container().OnRegistered.Subscribe(&listener,
                                                        [&](const ContainerKey& key) { made.push_back(key); });
    ASSERT_TRUE(game.RunStartup());

    // Each row in turn; a service of a row may register more of its own on the way.
    auto next = made.begin();
    // Set at the IGameDefinitions row and read at the LocalizationDefContainer row, which must
    // therefore stay later in Rows. The iterators hold because nothing is registered during the
    // loop; a new entry could move the vector's storage.
    std::vector<ContainerKey>::iterator tables;
    for (const TypeId& row : Rows) {
        // Only keys without a name count for a row, so a table registered under its page's name
        // cannot stand in for the unnamed one.
        next = std::find_if(next, made.end(), [&](const ContainerKey& key) { return key.Type == row && !key.Name; });
        // Has to stop the test, for the code below would otherwise read or step past the end of
        // the record.
        ASSERT_NE(next, made.end()) << row.Name() << " is not registered, or not in its turn";
        if (row == TypeId::Of<IGameDefinitions>()) {
            tables = next;
        }
        if (row == TypeId::Of<LocalizationDefContainer>()) {
            // Every table under its type, and once more under its page's name.
            EXPECT_TRUE(std::any_of(tables, next, [](const ContainerKey& key) {
                // The weapon table stands for the rest: one named key of its type between the two
                // rows is enough.
                return key.Type == TypeId::Of<DefList<WeaponDef>>() && key.Name;
            }));
        }
        // Moves past the match, so that one registration cannot serve two rows.
        ++next;
    }

    // The canvas is registered as a service of its own, yet must be the very object that the Gui
    // holds.
    EXPECT_EQ(game.Resolve<Canvas>().Get(), &game.Resolve<Gui>()->Canvas());
    // HUD is in the list above, so its key is registered; resolving it still gives null until
    // there is a HUD to show.
    EXPECT_FALSE(game.Resolve<HUD>()) << "no HUD is shown in the menu";

    // Taken after the calls to Resolve above, so that only what the second Initializer does can
    // change the number. The listener is still subscribed and would add to the record.
    const std::size_t count = made.size();
    Spawn<Initializer>();
    game.RunFrames(2);
    EXPECT_EQ(made.size(), count);
}

} // namespace
} // namespace kovar
