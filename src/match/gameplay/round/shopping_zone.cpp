/*
 * Decides whether a player may buy a weapon. Visitors record when they last stood in each side's
 * zone, and MaySell checks that time against the grace period.
 */
#include "match/gameplay/round/shopping_zone.h"

#include "engine/net/entity.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {

bool ShoppingZone::AnyInScenes() {
    return !Scenes::FindComponents<ShoppingZone>().empty();
}

bool ShoppingZone::OnSaleTo(const WeaponDef& weapon, int team) {
    // Relies on ShopTeam using the same numbers as PlayerTeam for the two sides.
    return weapon.ShopTeam == ShopTeam::both || static_cast<int>(weapon.ShopTeam) == team;
}

bool ShoppingZone::MaySell(const net::Entity& buyer, const WeaponDef& weapon) {
    if (!AnyInScenes()) {
        return true;
    }
    const int team = buyer.State<ITutorialPlayerState>().Team.Get();
    const Handle<ShoppingZoneVisitor> visitor = buyer.GetComponent<ShoppingZoneVisitor>();
    // The team is checked first because the lookup by side throws for an index outside 0 and 1.
    return (team == ToNumber(PlayerTeam::Terrorist) || team == ToNumber(PlayerTeam::RizuruvTerrorist)) && visitor &&
           visitor->StoodInZoneWithin(static_cast<PlayerTeam>(team), PurchaseLatencyGrace) && OnSaleTo(weapon, team);
}

bool ShoppingZoneVisitor::StoodInZoneWithin(PlayerTeam side, float seconds) const {
    const std::optional<float>& at = _stoodAt.at(static_cast<std::size_t>(ToNumber(side)));
    // With a grace of 1 s, a player last seen at 50 passes at 50.8 and fails at 51.5.
    return at && Time::Now() - *at <= seconds;
}

void ShoppingZoneVisitor::Note(TriggerExtended& trigger) {
    if (const Handle<ShoppingZone> zone = trigger.GetComponent<ShoppingZone>()) {
        // Refreshed on entering and staying but not on leaving, so the time stands still once he
        // is out.
        _stoodAt.at(static_cast<std::size_t>(ToNumber(zone->Team))) = Time::Now();
    }
}

} // namespace kovar
