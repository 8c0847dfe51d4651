#pragma once

#include "match/gameplay/weapons/player_weapon_kit.h"
#include "support/match_fixture.h"

#include <string>
#include <vector>

namespace kovar {

/// Two clients on the range, Alice attacking and Bob defending, each with the default pistol in the skins given
/// and shooting by hand, facing each other six metres apart in the battle phase.
class ArmedMatch {
public:
    static constexpr int PistolSkin = 1;
    static constexpr int GrenadeSkin = 201;

    explicit ArmedMatch(LinkConditions conditions = {}, const std::string& bobsPistol = "weapon_p250_standard");

    static PlayerWeaponKit& Kit(Engine& peer, const MatchPlayer& player);
    static net::Entity& EntityOn(Engine& peer, const MatchPlayer& player) {
        return MatchFixture::EntityOn(peer, player.Id);
    }
    /// Moves a player on every peer, as a respawn does, and lets half a second pass.
    void Place(const MatchPlayer& player, Vec3 position, float yaw, bool resetWeapons);
    /// Alice aims at Bob as her screen shows him, for as long as it takes to fire `shots` shots, and lets go. Gives
    /// how many hits the server applied to him.
    int ShootAtBob(int shots);
    /// Alice's weapons as each peer has them: her own client predicts them, the others have the server's.
    void ExpectAliceAgreesEverywhere();
    std::vector<TestEngine*> Peers() { return {&Match.Server, Alice.Peer, Bob.Peer}; }

    MatchFixture Match;
    MatchPlayer& Alice;
    MatchPlayer& Bob;
};

} // namespace kovar
