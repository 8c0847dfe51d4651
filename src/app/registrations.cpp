#include "app/registrations.h"

#include "engine/scene/per_engine.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container_extensions.h"
#include "foundation/localization/localization_data.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/logging/logger.h"
#include "foundation/settings/player_settings.h"
#include "foundation/signals/signal_bus.h"
#include "foundation/updates/update_provider.h"

namespace kovar {
namespace {

using namespace ContainerExtensions;

const PerEngine<bool> Inited;

/// Serves the service registered as `Service` under `Key` too.
template <class Key, class Service>
void RegisterAlias(Container& container) {
    container.RegisterCustom<Key>([&container] { return container.Resolve<Service>(); });
}

/// A service is made at its first resolve, so the order does not matter.
void RegisterServices(Container& container) {
    // Foundation
    container.RegisterSingleton<SignalBus>();
    container.RegisterSingleton<ILogger, LoggerStub>();
    container.RegisterSingleton<LocalizationData>();
    RegisterAlias<ILocalization, LocalizationData>(container);
    RegisterEngineSingleton<ConfigureLogBehaviour>(container);
    RegisterEngineSingleton<UpdateProvider>(container);
    RegisterEngineSingleton<PlayerSettings>(container);
    RegisterEngineAsset<KovarConfig>(container);
    RegisterAlias<Config, KovarConfig>(container);

    // Pictures and sound

    // Screen framework

    // Balance data and the profile

    // Backend link and storage

    // Gameplay

    // Maps and bots

    // Match connection and the game server

    // Match screens

    // Menu

    // Chat and online services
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
