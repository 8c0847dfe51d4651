/*
 * Fills the global container with the recipes for the services that the rest of the game resolves,
 * once per engine. A row says how a service is made or found, and several interfaces are aliases
 * that lead to a concrete service. The balance data is the exception: it is loaded while
 * registering, because its tables become entries of the container themselves. The task has to run
 * before any other that resolves one of these services.
 */
#include "app/registrations.h"

#include "content/definitions/definitions_container.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/playlist_controller.h"
#include "engine/scene/per_engine.h"
#include "foundation/collections/single_object.h"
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
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/shot_effects.h"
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
#include "social/chat/bad_word_filter.h"
#include "social/chat/chat_client_engine.h"
#include "social/chat/kovar_chat_client.h"
#include "social/games_service/games_service.h"
#include "ui/framework/camera_stack.h"
#include "ui/framework/gui.h"
#include "ui/lootbox/lootbox_notifications.h"
#include "ui/match/hud.h"
#include "ui/match/hud_data.h"
#include "ui/match/player_healthbar.h"
#include "ui/menu/games_service_widget.h"
#include "ui/menu/ladder_screen.h"
#include "ui/shop/purchaser.h"
#include "ui/shop/store_service.h"

namespace kovar {
namespace {

using namespace ContainerExtensions;

// The handle is const, but the flag it dereferences to is not: Run reads it and sets it.
const PerEngine<bool> Inited;

/// Serves the service registered as `Service` under `Key` too.
template <class Key, class Service>
void RegisterAlias(Container& container) {
    // Resolves inside the factory and not here, so registering an alias creates nothing and both
    // keys lead to the same registration. The container is captured by reference and has to
    // outlive the entry.
    container.RegisterCustom<Key>([&container] { return container.Resolve<Service>(); });
}

/// Loads the balance data at once, to register the tables that it has now.
void RegisterDefinitions(Container& container) {
    RegisterEngineSingleton<DefinitionsContainer>(container);
    // Goes through DefinitionsContainer, whose template fills `Defs`, so that everyone gets a
    // handle to the same tables.
    container.RegisterCustom<Definitions>(
        [&container] { return Handle<Definitions>(container.Resolve<DefinitionsContainer>()->Defs); });
    RegisterAlias<IGameDefinitions, Definitions>(container);
    // Needs the first two rows: this asks for Definitions, and that asks for DefinitionsContainer.
    // A missing or bad balance file therefore fails here, during start-up, and not at the first
    // use of a table.
    container.Resolve<Definitions>()->RegisterDefsInContainer(container);

    // Stays lazy, unlike the balance data: the text files are read when this is first resolved.
    container.RegisterCustom<LocalizationDefContainer>(
        [&container] { return container.Resolve<DefinitionsContainer>()->LocalizationDefContainer(); });
    container.RegisterCustom<DefList<LocalizationDef>>([&container] {
        const auto texts = container.Resolve<LocalizationDefContainer>();
        // The list is a member of another object, so the handle borrows that object's lifetime; it
        // has none of its own to track.
        return Handle<DefList<LocalizationDef>>(&texts->LocalizationDef, texts.GetLifetime());
    });
}

/// The service of a module of the profile; null until the profile has been loaded, and on a dedicated server.
template <class Module>
void RegisterModule(Container& container) {
    container.RegisterCustom<Module>([&container] {
        // Looked up in the factory, because there is no profile yet when the rows are registered.
        // The null check lets a caller resolve a module too early and get null back.
        const auto logic = container.Resolve<ISharedLogic>();
        return logic ? logic->GetModule<Module>() : nullptr;
    });
}

/// Each service is made at its first resolve. Only the balance data is resolved here, after the rows before it.
void RegisterServices(Container& container) {
    RegisterEngineSingleton<Gui>(container);
    RegisterAlias<IGui, Gui>(container);
    // The Gui may resolve to null, and then the HUD does too.
    container.RegisterCustom<HUD>([&container] {
        const auto gui = container.Resolve<Gui>();
        return gui ? gui->Get<HUD>() : nullptr;
    });
    container.RegisterSingleton<NetGameServerToMasterServerConnector::GameServerParameters>();
    container.RegisterSingleton<SignalBus>();
    // The interface is the key and the stub the implementation, so code that asks for ILogger gets
    // a LoggerStub.
    container.RegisterSingleton<ILogger, LoggerStub>();
    container.RegisterSingleton<HUDData>();
    // What the minimap shows; it outlives the matches.
    container.RegisterSingleton<MapData>();
    container.RegisterSingleton<SingleObjectStack<DynamicLight>>();
    container.RegisterSingleton<LocalizationData>();
    RegisterAlias<ILocalization, LocalizationData>(container);
    RegisterEngineSingleton<ConfigureLogBehaviour>(container);
    RegisterEngineSingleton<KovarChatClient>(container);
    RegisterEngineSingleton<chat::ChatClientEngine>(container);
    container.RegisterSingleton<chat::BadWordFilterAdapter>();
    RegisterAlias<chat::IBadWordFilter, chat::BadWordFilterAdapter>(container);
    RegisterEngineAsset<AimHelperPresetContainer>(container);
    RegisterEngineSingleton<CameraStack>(container);
    RegisterEngineSingleton<DuskHarbor::FPSRizuruv>(container);
    RegisterEngineSingleton<SharedTime>(container);
    RegisterAlias<ITimeProvider, SharedTime>(container);
    RegisterEngineSingleton<CommandProcessor>(container);
    RegisterEngineSingleton<UpdateProvider>(container);
    RegisterEngineSingleton<NetworkState>(container);
    RegisterEngineSingleton<StoreService>(container);
    RegisterEngineSingleton<Purchaser>(container);
    RegisterEngineSingleton<PurchaserSettings>(container);
    // Unlike the HUD, the labels are ensured on demand: Ensure comes before Get, so that there is
    // something to find. Without a Gui the handle is empty.
    container.RegisterCustom<HUDLabels>([&container] {
        const auto gui = container.Resolve<Gui>();
        if (!gui) {
            return Handle<HUDLabels>();
        }
        HUDLabels::Ensure(*gui);
        return gui->Get<HUDLabels>();
    });
    RegisterEngineSingleton<AudioManager>(container);
    RegisterEngineSingleton<PlayerSettings>(container);
    RegisterEngineSingleton<PlaylistController>(container);
    RegisterEngineSingleton<ExitToMenuProcessor>(container);
    RegisterEngineSingleton<ConnectionEventsHandler>(container);
    RegisterEngineSingleton<RequestQueueEventProcessor>(container);
    // Registered under the interface, which is also what the client's start-up list resolves; the
    // two have to name the same type.
    RegisterEngineSingleton<IUserAnalytics, UserAnalytics>(container);
    container.RegisterSingleton<IGamesService, NoGamesService>();
    RegisterEngineSingleton<GamesServiceSignIn>(container);
    RegisterEngineSingleton<AdsManager>(container);
    RegisterAlias<IAdsManager, AdsManager>(container);
    RegisterEngineSingleton<LadderNotifications>(container);
    RegisterEngineSingleton<LootboxNotifications>(container);
    RegisterEngineSingleton<NetInitPro>(container);
    RegisterEngineSingleton<TestDriver>(container);
    RegisterEngineAsset<KovarConfig>(container);
    RegisterEngineAsset<PlayerAnimationSets>(container);
    RegisterAlias<Config, KovarConfig>(container);
    RegisterEngineTag<Canvas>(container, std::string(Gui::MainCanvasTag));
    RegisterDefinitions(container);
    container.RegisterSingleton<RequestQueue>();
    RegisterAlias<IPlayerIdProvider, RequestQueue>(container);
    RegisterModule<MoneyModule>(container);
    // What a player shows of the profile, and the skins that the buy menu asks for with a purchase.
    RegisterModule<PlayerIdentity>(container);
    RegisterModule<CollectionModule>(container);
    RegisterModule<AdvertisementBonusModule>(container);
    container.RegisterSingleton<BattleStarter>();
    // Runs after the last row, when the container is complete.
    StorageInitializer::TryInitStorage();
}

} // namespace

void TaskInitDependencyInjection::Run() {
    // Keeps the services from being registered twice in one engine. The flag is set only after
    // RegisterServices returns, so an exception leaves it false.
    if (!*Inited) {
        RegisterServices(ContainerHolder::Container());
        *Inited = true;
    }
    // Reached on a repeated run as well, since the task is done either way.
    Complete();
}

} // namespace kovar
