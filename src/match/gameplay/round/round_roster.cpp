/*
 * Adapts the player registry to the plain RoundPlayer records that the round code works with.
 */
#include "match/gameplay/round/round_roster.h"

#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/net/player_state.h"

namespace kovar {

PlayerTeam RoundPlayer::Team() const {
    // Any number other than RizuruvTerrorist's reads as Terrorist, so callers see just two sides.
    // State must not be null.
    return State->Team.Get() == ToNumber(PlayerTeam::RizuruvTerrorist) ? PlayerTeam::RizuruvTerrorist
                                                                       : PlayerTeam::Terrorist;
}

namespace RoundRoster {

std::vector<RoundPlayer> Players() {
    std::vector<RoundPlayer> players;
    for (const Handle<TutorialPlayerObject>& record : TutorialPlayerObjectRegistry::AllPlayers()) {
        // Records without a live entity are skipped, so callers may use Entity and State at once.
        // State points into the record: fetch a new list rather than keeping one.
        if (record && record->Entity()) {
            players.push_back({record->Entity(), &record->State(), record->IsBot()});
        }
    }
    return players;
}

int TerroristUsers() {
    return TutorialPlayerObjectRegistry::redTeamUsersAmount();
}

int RizuruvTerroristUsers() {
    return TutorialPlayerObjectRegistry::blueTeamUsersAmount();
}

void RespawnAll(bool forceReset) {
    TutorialPlayerObjectRegistry::RespawnAll(forceReset);
}

} // namespace RoundRoster
} // namespace kovar
