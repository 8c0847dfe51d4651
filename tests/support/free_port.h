#pragma once

#include <cstdint>

namespace kovar {

/// A port that is free for both TCP and UDP, and that no other test is given until this process ends.
std::uint16_t FreePort();

} // namespace kovar
