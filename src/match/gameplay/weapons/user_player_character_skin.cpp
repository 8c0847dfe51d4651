/*
 * Turns a respawn signal into a skin for the character of the player whom this peer controls.
 * Waking resolves the dependencies before it subscribes to the scene's bus, and destruction takes
 * the subscription back. The signal's team picks the equipped skin, whose items go on to the
 * character as a list of item numbers.
 */
#include "match/gameplay/weapons/user_player_character_skin.h"

#include "foundation/signals/scene_signal_bus.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/player/player_team.h"
#include "match/gameplay/view/player_character.h"
#include "match/net/global_events.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/modules/character_skin.h"
#include "sharedlogic/modules/collection_module.h"

namespace kovar {

void UserPlayerCharacterSkin::Wake() {
    BuildUp();
    if (_sceneSignalBus) {
        _sceneSignalBus->Subscribe(this, &UserPlayerCharacterSkin::OnRespawn);
    }
}

void UserPlayerCharacterSkin::OnDestroy() {
    if (_sceneSignalBus) {
        _sceneSignalBus->UnSubscribeFromAll(this);
    }
}

void UserPlayerCharacterSkin::OnRespawn(const RespawnSignal& signal) {
    if (!_playerEntity || !_playerCharacter || !_collectionModule || !_itemsById ||
        !EntityUtils::IsMyControlledPlayer(_playerEntity->NetEntity())) {
        return;
    }
    // The signal supplies only the team; whose player this is was settled above from the
    // component's own entity.
    const CharacterSkin skin =
        _collectionModule->GetOwnCharacterSkin(PlayerTeamTag::GetTag(static_cast<PlayerTeam>(signal.Team)));
    _playerCharacter->SetCharacterSkin(CollectionModuleUtils::GetItemIdNumList(*_itemsById, skin.EquippedItems));
}

} // namespace kovar
