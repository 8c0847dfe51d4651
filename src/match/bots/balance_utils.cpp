/*
 * Answers questions of team balance by walking the player registry on each call. The amounts are
 * all Count with a filter for the kind of player and one for the team, where 0 stands for T, 1 for
 * CT and a negative number for no team filter. The comparisons and join limits build on the user
 * counts.
 */
#include "match/bots/balance_utils.h"

#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/net/player_state.h"

namespace kovar::BalanceUtils {
namespace {

enum class Who { Anyone, Users, Bots };

int Count(Who who, int team) {
    int count = 0;
    for (const PlayerRegistry* player : PlayerRegistry::Instances()) {
        const bool bot = EntityUtils::IsBot(player->GetEntity());
        if ((who == Who::Users && bot) || (who == Who::Bots && !bot)) {
            continue;
        }
        if (team >= 0 && player->State().Team.Get() != team) {
            continue;
        }
        ++count;
    }
    return count;
}

} // namespace

int TotalPlayersAmount() {
    return Count(Who::Anyone, -1);
}

int TotalUsersAmount() {
    return Count(Who::Users, -1);
}

int TotalBotsAmount() {
    return Count(Who::Bots, -1);
}

int TeamAmountT() {
    return Count(Who::Anyone, 0);
}

int TeamAmountCT() {
    return Count(Who::Anyone, 1);
}

int TeamBotsAmountT() {
    return Count(Who::Bots, 0);
}

int TeamBotsAmountCT() {
    return Count(Who::Bots, 1);
}

int TeamUsersAmountT() {
    return Count(Who::Users, 0);
}

int TeamUsersAmountCT() {
    return Count(Who::Users, 1);
}

bool MinTotalPlayersReached() {
    return TotalUsersAmount() > 2;
}

bool CTGreaterThanT() {
    return TeamUsersAmountCT() > TeamUsersAmountT();
}

bool TGreaterThanCT() {
    return TeamUsersAmountT() > TeamUsersAmountCT();
}

bool LimitJoinCT() {
    // The comparison applies from three users in all: with 2 in CT and 1 in T, CT is closed and T
    // stays open. With two users or fewer only the cap applies, which closes a team once it has 8
    // users. Equal teams are both open below the cap.
    return (TotalUsersAmount() > 2 && CTGreaterThanT()) || TeamUsersAmountCT() > 7;
}

bool LimitJoinT() {
    return (TotalUsersAmount() > 2 && TGreaterThanCT()) || TeamUsersAmountT() > 7;
}

} // namespace kovar::BalanceUtils
