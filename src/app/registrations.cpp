#include "app/registrations.h"

#include "content/definitions/definitions_container.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/playlist_controller.h"
#include "engine/scene/per_engine.h"
#include "foundation/config/kovar_config.h"
#include "foundation/helpers/fps_rizuruv.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/localization/localization_data.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/logging/logger.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "foundation/updates/update_provider.h"
#include "match/bots/map_data.h"
#include "match/bots/test_driver.h"
#include "match/connection/battle_starter.h"
#include "match/connection/connection_events_handler.h"
#include "match/connection/exit_to_menu_processor.h"
#include "match/connection/game_server_parameters.h"
#include "match/connection/net_init_pro.h"
#include "match/gameplay/view/aim_helper_preset.h"
#include "metaclient/backend/network_state.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/request_queue_event_processor.h"
#include "metaclient/backend/shared_time.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/storage/storage.h"
#include "sharedlogic/definitions/localization_def_container.h"
#include "sharedlogic/modules/advertisement_bonus_module.h"
#include "sharedlogic/modules/collection_module.h"
#include "sharedlogic/modules/money_module.h"
#include "sharedlogic/modules/player_identity.h"
#include "social/ads/ads_manager.h"
#include "social/analytics/user_analytics.h"
#include "social/chat/chat_client_engine.h"
#include "social/chat/kovar_chat_client.h"
#include "social/games_service/games_service.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/match/hud_data.h"
#include "ui/menu/games_service_widget.h"
#include "ui/shop/purchaser.h"
#include "ui/shop/store_service.h"

namespace kovar {
namespace {

using namespace ContainerExtensions;

const PerEngine<bool> Inited;

/// Serves the service registered as `Service` under `Key` too.
template <class Key, class Service>
void RegisterAlias(Container& container) {
    container.RegisterCustom<Key>([&container] { return container.Resolve<Service>(); });
}

/// Loads the balance data at once, to register the tables that it has now.
void RegisterDefinitions(Container& container) {
    RegisterEngineSingleton<DefinitionsContainer>(container);
    container.RegisterCustom<Definitions>(
        [&container] { return Handle<Definitions>(container.Resolve<DefinitionsContainer>()->Defs); });
    RegisterAlias<IGameDefinitions, Definitions>(container);
    container.Resolve<Definitions>()->RegisterDefsInContainer(container);

    container.RegisterCustom<LocalizationDefContainer>(
        [&container] { return container.Resolve<DefinitionsContainer>()->LocalizationDefContainer(); });
    container.RegisterCustom<DefList<LocalizationDef>>([&container] {
        const auto texts = container.Resolve<LocalizationDefContainer>();
        return Handle<DefList<LocalizationDef>>(&texts->LocalizationDef, texts.GetLifetime());
    });
}

/// A service is made at its first resolve, so the order does not matter.
void RegisterServices(Container& container) {
    // Foundation
    container.RegisterSingleton<SignalBus>();
    container.RegisterSingleton<ILogger, LoggerStub>();
    container.RegisterSingleton<LocalizationData>();
    RegisterAlias<ILocalization, LocalizationData>(container);
    RegisterEngineSingleton<ConfigureLogBehaviour>(container);
    RegisterEngineSingleton<DuskHarbor::FPSRizuruv>(container);
    RegisterEngineSingleton<UpdateProvider>(container);
    RegisterEngineSingleton<PlayerSettings>(container);
    // What the minimap shows; it outlives the matches.
    container.RegisterSingleton<MapData>();
    RegisterEngineAsset<KovarConfig>(container);
    RegisterAlias<Config, KovarConfig>(container);

    // Pictures and sound
    RegisterEngineSingleton<AudioManager>(container);
    RegisterEngineSingleton<PlaylistController>(container);

    // Screen framework
    RegisterEngineSingleton<CameraStack>(container);
    RegisterEngineSingleton<Gui>(container);
    container.RegisterSingleton<HUDData>();
    RegisterEngineAsset<AimHelperPresetContainer>(container);
    RegisterAlias<IGui, Gui>(container);
    container.RegisterCustom<Canvas>([&container] { return Handle<Canvas>(container.Resolve<Gui>()->Canvas()); });

    // Balance data and the profile
    RegisterDefinitions(container);
    container.RegisterCustom<MoneyModule>([&container] {
        const auto logic = container.Resolve<ISharedLogic>();
        return logic ? logic->GetModule<MoneyModule>() : nullptr;
    });

    // Backend link and storage
    RegisterEngineSingleton<SharedTime>(container);
    RegisterAlias<ITimeProvider, SharedTime>(container);
    RegisterEngineSingleton<CommandProcessor>(container);
    RegisterEngineSingleton<NetworkState>(container);
    RegisterEngineSingleton<RequestQueueEventProcessor>(container);
    container.RegisterSingleton<RequestQueue>();
    RegisterAlias<IPlayerIdProvider, RequestQueue>(container);
    StorageInitializer::TryInitStorage();

    // Gameplay: what a player shows of the profile. A dedicated server has none.
    container.RegisterCustom<PlayerIdentity>([&container] {
        const auto logic = container.Resolve<ISharedLogic>();
        return logic ? logic->GetModule<PlayerIdentity>() : nullptr;
    });
    container.RegisterCustom<CollectionModule>([&container] {
        const auto logic = container.Resolve<ISharedLogic>();
        return logic ? logic->GetModule<CollectionModule>() : nullptr;
    });
    container.RegisterCustom<AdvertisementBonusModule>([&container] {
        const auto logic = container.Resolve<ISharedLogic>();
        return logic ? logic->GetModule<AdvertisementBonusModule>() : nullptr;
    });
    // The skins that the buy menu asks for with a purchase.
    container.RegisterCustom<CollectionModule>([&container] {
        const auto logic = container.Resolve<ISharedLogic>();
        return logic ? logic->GetModule<CollectionModule>() : nullptr;
    });

    // Maps and bots
    RegisterEngineSingleton<TestDriver>(container);

    // Match connection and the game server
    container.RegisterSingleton<NetGameServerToMasterServerConnector::GameServerParameters>();
    RegisterEngineSingleton<NetInitPro>(container);
    RegisterEngineSingleton<ConnectionEventsHandler>(container);
    RegisterEngineSingleton<ExitToMenuProcessor>(container);
    container.RegisterSingleton<BattleStarter>();

    // Match screens

    // Menu
    RegisterEngineSingleton<StoreService>(container);
    RegisterEngineSingleton<Purchaser>(container);

    // Chat and online services
    RegisterEngineSingleton<chat::ChatClientEngine>(container);
    RegisterEngineSingleton<KovarChatClient>(container);
    RegisterEngineSingleton<AdsManager>(container);
    RegisterAlias<IAdsManager, AdsManager>(container);
    RegisterEngineSingleton<IUserAnalytics, UserAnalytics>(container);
    container.RegisterSingleton<IGamesService, NoGamesService>();
    RegisterEngineSingleton<GamesServiceSignIn>(container);
}

} // namespace

void TaskInitDependencyInjection::Run() {
    if (!*Inited) {
        RegisterServices(ContainerHolder::Container());
        *Inited = true;
    }
    Complete();
}

} // namespace kovar
