/*
 * Waits for its player entity to come under control, then hands the user's equipped weapon items
 * to the kit as a preset. Destruction undoes the subscription made on waking.
 */
#include "match/gameplay/weapons/user_player_weapon_skin.h"

#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "sharedlogic/modules/collection_module.h"

namespace kovar {

void UserPlayerWeaponSkin::Wake() {
    BuildUp();
    if (_playerEntity) {
        _playerEntity->onControlGained.Subscribe(this, &UserPlayerWeaponSkin::OnControlGained);
    }
}

void UserPlayerWeaponSkin::OnDestroy() {
    if (_playerEntity) {
        _playerEntity->onControlGained.Unsubscribe(this);
    }
}

void UserPlayerWeaponSkin::OnControlGained() {
    // A missing handle or dependency leaves the kit's preset as it was.
    if (!_playerEntity || !_playerWeaponKit || !_collectionModule ||
        !EntityUtils::IsMyControlledPlayer(_playerEntity->NetEntity())) {
        return;
    }
    _playerWeaponKit->SetWeaponItemsPreset(_collectionModule->GetOwnEquippedWeaponItemDefList());
}

} // namespace kovar
