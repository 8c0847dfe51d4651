/*
 * Picks a damage factor by who is hit; the tutorial's easing rests on the match count read from
 * the ladder module.
 */
#include "sharedlogic/modules/tutorial_module.h"

#include "sharedlogic/modules/ladder_module.h"

namespace kovar {

Decimal TutorialModule::GetDamageCoeff(bool isBot, bool isPlayerTeammate) const {
    if (!isBot) {
        return GetPlayerDamageCoeff();
    }
    // Bots outside the player's team take full damage, tutorial or not.
    return isPlayerTeammate ? GetPlayerTeammatesDamageCoeff() : 1;
}

int TutorialModule::MatchesPlayed() const {
    return _ladderModule->PlayerTotalMatches();
}

} // namespace kovar
