#pragma once

#include "match/gameplay/round/round_mode.h"

#include <optional>

/// The round's phase as the replicated round controller shows it, on any peer.
namespace kovar::RoundWatch {

/// Empty while no round controller exists.
std::optional<RoundMode> Mode();
/// The server seconds since Mode began. Zero with no round controller.
float SecondsInMode();
/// WarmingUp, Battle, BombPlanted and AfterBattlePause. False with no round controller.
bool PlayerCanWalkAndShoot();

} // namespace kovar::RoundWatch
