/*
 * Lets a test program act as one network peer: it builds an engine on the system clock, has the
 * caller start the network, and stays in the engine's loop until that ends. ControlledPlayer picks
 * this peer's own player out of the network's entities.
 */
#include "support/net_program.h"

#include "engine/core/clock.h"
#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/scene/engine.h"
#include "match/net/net_templates.h"

#include <string>

namespace kovar {

int RunNetProgram(int count, char** arguments, std::uint64_t seed,
                  const std::function<void(net::Network& network, std::uint16_t port)>& start) {
    // The count includes the program's name.
    if (count != 2) {
        return 2;
    }
    SystemClock clock;
    Engine engine({}, clock, seed);
    start(net::Network::Current(), static_cast<std::uint16_t>(std::stoi(arguments[1])));
    return engine.Run();
}

Handle<net::Entity> ControlledPlayer(const net::Network& network) {
    Handle<net::Entity> mine;
    for (const Handle<net::Entity>& entity : network.Entities()) {
        if (entity->HasControl() && entity->GetTemplateId() == NetTemplates::TutorialPlayer) {
            mine = entity;
        }
    }
    return mine;
}

} // namespace kovar
