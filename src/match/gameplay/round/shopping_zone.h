#pragma once

#include "match/gameplay/player/player_team.h"
#include "match/gameplay/round/trigger_extended.h"

#include <array>
#include <optional>

namespace kovar {

namespace net {
class Entity;
}
struct WeaponDef;

/// Where the players of one side may buy.
class ShoppingZone final : public TriggerExtended {
public:
    /// How long after a player left his side's zone a purchase of his still counts: he sent it while he stood there.
    static constexpr float PurchaseLatencyGrace = 1;

    PlayerTeam Team = PlayerTeam::Terrorist;

    /// The loaded scenes have a zone. Where none has, as on the shooting range, buying is tied to no place.
    static bool AnyInScenes();
    /// The weapon is sold to the side `team`: it is that side's, or both sides'.
    static bool OnSaleTo(const WeaponDef& weapon, int team);
    /// The rule of a paid purchase, for the server and for the buy menu alike: the player of `buyer` may buy `weapon`
    /// if it is on sale to his side and he stands in a zone of his side, as this peer sees him, or left it less than
    /// PurchaseLatencyGrace ago. The round's phase does not matter. On a scene without zones he may buy anything.
    static bool MaySell(const net::Entity& buyer, const WeaponDef& weapon);
};

/// On a player's object: when he last stood in a shopping zone of each side, as this peer simulates him.
class ShoppingZoneVisitor final : public Component, public ITriggerUserExtended {
public:
    void OnEnter(TriggerExtended& trigger) override { Note(trigger); }
    void OnStay(TriggerExtended& trigger) override { Note(trigger); }
    void OnLeave(TriggerExtended& /*trigger*/) override {}

    /// He stood in a zone of `side` at some time in the last `seconds`.
    bool StoodInZoneWithin(PlayerTeam side, float seconds) const;

private:
    void Note(TriggerExtended& trigger);

    /// In Time::Now, by the zone's side; never at first.
    std::array<std::optional<float>, 2> _stoodAt;
};

} // namespace kovar
