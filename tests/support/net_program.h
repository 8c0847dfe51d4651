#pragma once

#include "engine/core/handle.h"

#include <cstdint>
#include <functional>

namespace kovar {

namespace net {
class Entity;
class Network;
} // namespace net

/// The body of a test program whose one argument is a loopback port: runs an engine on the real clock with `seed`,
/// once `start` has set up its network for that port, and answers the engine's exit code; 2 without the argument.
int RunNetProgram(int count, char** arguments, std::uint64_t seed,
                  const std::function<void(net::Network& network, std::uint16_t port)>& start);

/// The player entity that this peer controls: null until the server has made it and handed it over.
Handle<net::Entity> ControlledPlayer(const net::Network& network);

} // namespace kovar
