#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"

namespace kovar {

class CollectionModule;
class PlayerCharacter;
class PlayerEntity;
class SceneSignalBus;
struct ItemDef;
struct RespawnSignal;

/// Dresses the player whom this peer controls in the character skin that the user has equipped for the team he
/// respawns in: the skin's items are announced to the owner, which puts them into the state that every peer dresses
/// from.
class UserPlayerCharacterSkin final : public Component, public Injectable {
public:
    // Template data.
    Handle<PlayerEntity> _playerEntity;
    Handle<PlayerCharacter> _playerCharacter;
    Handle<SceneSignalBus> _sceneSignalBus;

    void OnRespawn(const RespawnSignal& signal);

private:
    void Wake() override;
    void OnDestroy() override;

    Dependency<CollectionModule> _collectionModule{this};
    Dependency<DefDict<ItemDef>> _itemsById{this};
};

} // namespace kovar
