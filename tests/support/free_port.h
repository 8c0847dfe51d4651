#pragma once

#include <cstdint>
#include <string>

namespace kovar {

/// A port that is free for both TCP and UDP, and that no other test is given until this process ends.
std::uint16_t FreePort();

/// A loopback address other than 127.0.0.1 on which `port` is free for TCP, and that no other test is given until
/// this process ends: for a peer whose port is fixed.
std::string FreeLoopbackAddress(std::uint16_t port);

} // namespace kovar
