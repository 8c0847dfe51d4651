/*
 * Loads the shipped balance data and registers a single copy under both its class and its
 * interface, so a change through one is seen through the other.
 */
#include "support/shipped_definitions.h"

#include "content/definitions/definitions_container.h"
#include "foundation/injection/container.h"
#include "support/folders.h"

namespace kovar {

std::shared_ptr<Definitions> ShippedDefinitions() {
    return LoadDefinitions(ShippedAssetsFolder());
}

Definitions& RegisterShippedDefinitions() {
    const std::shared_ptr<Definitions> definitions = ShippedDefinitions();
    Container& container = ContainerHolder::Container();
    container.RegisterInstance<Definitions>(definitions).RegisterInstance<IGameDefinitions>(definitions);
    definitions->RegisterDefsInContainer(container);
    // The reference outlives the local pointer because the container shares the ownership.
    return *definitions;
}

} // namespace kovar
