#include "metaclient/reachability/internet_reachability.h"

#include "foundation/config/config.h"
#include "foundation/injection/container_extensions.h"
#include "metaclient/reachability/reachability_probes.h"

namespace kovar {

void InternetReachabilityInit::Start() {
    // The configuration is asked at the first resolve: this component may start before there is one.
    Container& container = ContainerHolder::Container();
    container.RegisterSingleton<InternetReachabilityStub>();
    ContainerExtensions::RegisterEngineSingleton<InternetReachabilityBackendTcpPing>(container);
    container.RegisterCustom<IInternetReachability>([&container, stub = UseStub]() -> Resolved<IInternetReachability> {
        const Resolved<Config> config = container.Resolve<Config>();
        if (stub || !config || config->UseLocalState || config->DynamicURL.empty()) { // no backend to probe
            return container.Resolve<InternetReachabilityStub>();
        }
        return container.Resolve<InternetReachabilityBackendTcpPing>();
    });
}

} // namespace kovar
