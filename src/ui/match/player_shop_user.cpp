/*
 * Turns the trigger callbacks of a shopping zone into the HUD's InShoppingZone flag, for the local
 * player in a zone of his own team. Once Detached or OnDestroy has set the detached flag, a late
 * trigger callback changes nothing.
 */
#include "ui/match/player_shop_user.h"

#include "engine/net/entity.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/round/shopping_zone.h"
#include "ui/match/hud_data.h"

namespace kovar {

bool PlayerShopUser::IsOwnZone(TriggerExtended& trigger) const {
    const Handle<ShoppingZone> zone = trigger.GetComponent<ShoppingZone>();
    const Handle<net::Entity> entity = FindEntity();
    // The order matters: the handles are tested before they are followed, and the attachment
    // before State() is read.
    return zone && entity && entity->IsAttached() && ToNumber(zone->Team) == State().Team.Get() &&
           EntityUtils::IsLocalPlayer(*entity);
}

void PlayerShopUser::OnEnter(TriggerExtended& trigger) {
    if (!detached && _hudData && IsOwnZone(trigger)) {
        _hudData->InShoppingZone.Set(true);
    }
}

void PlayerShopUser::OnLeave(TriggerExtended& trigger) {
    if (!detached && _hudData && IsOwnZone(trigger)) {
        _hudData->InShoppingZone.Set(false);
    }
}

void PlayerShopUser::Detached() {
    detached = true;
    // The model outlives the player: a zone that he never left must not keep the button up.
    if (_hudData && FindEntity() && EntityUtils::IsLocalPlayer(GetEntity())) {
        _hudData->InShoppingZone.Set(false);
    }
}

void PlayerShopUser::OnDestroy() {
    detached = true;
}

} // namespace kovar
