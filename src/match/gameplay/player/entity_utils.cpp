/*
 * Tells what a player entity is to this peer from its template id together with control or
 * ownership. Humans and bots have different template ids, so no entity passes both local tests.
 */
#include "match/gameplay/player/entity_utils.h"

#include "engine/net/entity.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar::EntityUtils {

bool IsLocalPlayer(const net::Entity& entity) {
    return entity.GetTemplateId() == NetTemplates::TutorialPlayer && entity.HasControl();
}

// A bot is judged by ownership, not by control as a human is.
bool IsLocalBot(const net::Entity& entity) {
    return IsBot(entity) && entity.IsOwner();
}

bool IsBot(const net::Entity& entity) {
    return entity.GetTemplateId() == NetTemplates::BotPlayer;
}

bool IsMyControlledPlayer(const net::Entity& entity) {
    return IsLocalPlayer(entity) || IsLocalBot(entity);
}

// The local player's own state passes too, since its team equals itself.
bool IsPlayerTeammate(const ITutorialPlayerState& state) {
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    return local && state.Team.Get() == local->State().Team.Get();
}

bool CheckPlayerHas(const WeaponDef& weapon, const ITutorialPlayerState& state) {
    switch (weapon.WeaponType) {
    case WeaponType::Grenade: return state.GrenadeId.Get() == weapon.IdNumber;
    case WeaponType::Secondary: return WeaponSlotUtils::WeaponId(state.SecondaryWeapon) == weapon.IdNumber;
    case WeaponType::Primary: return WeaponSlotUtils::WeaponId(state.PrimaryWeapon) == weapon.IdNumber;
    }
    // Reached by weapon types without a case above, so a caller can't take true as proof that the
    // weapon is held.
    return true;
}

} // namespace kovar::EntityUtils
