#pragma once

#include <cstdint>
#include <functional>

namespace kovar {

namespace net {
class Network;
}

/// The body of a test program whose one argument is a loopback port: runs an engine on the real clock with `seed`,
/// once `start` has set up its network for that port, and answers the engine's exit code; 2 without the argument.
int RunNetProgram(int count, char** arguments, std::uint64_t seed,
                  const std::function<void(net::Network& network, std::uint16_t port)>& start);

} // namespace kovar
