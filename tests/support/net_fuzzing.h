#pragma once

#include "engine/core/bytes.h"

namespace kovar {

enum class FuzzedPeer { Server, Client };

/// Plays a short match in which `input` corrupts, extends or replaces the packets on their way to `victim`. It aborts
/// if an exception is logged, a position stops being finite, or a fuzzed server loses its other, honest client.
void FuzzNetPeer(FuzzedPeer victim, ByteView input);

} // namespace kovar
