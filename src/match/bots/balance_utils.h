#pragma once

namespace kovar {

/// Head counts over the player entities attached on this peer, humans and bots, alive, dead or hidden alike, and the
/// two limits on joining a team. Each is counted afresh when it is read.
namespace BalanceUtils {

int TotalPlayersAmount();
int TotalUsersAmount();
int TotalBotsAmount();
int TeamAmountT();
int TeamAmountCT();
int TeamBotsAmountT();
int TeamBotsAmountCT();
int TeamUsersAmountT();
int TeamUsersAmountCT();
bool MinTotalPlayersReached();
bool CTGreaterThanT();
bool TGreaterThanCT();
/// Bots count towards neither.
bool LimitJoinCT();
bool LimitJoinT();

} // namespace BalanceUtils
} // namespace kovar
