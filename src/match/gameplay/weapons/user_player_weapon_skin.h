#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class CollectionModule;
class PlayerEntity;
class PlayerWeaponKit;

/// Gives the kit of the player whom this peer controls the weapon skins that the user has equipped, when control is
/// gained; the kit then names those skins in every weapon it asks for.
class UserPlayerWeaponSkin final : public Component, public Injectable {
public:
    // Template data.
    Handle<PlayerEntity> _playerEntity;
    Handle<PlayerWeaponKit> _playerWeaponKit;

private:
    void Wake() override;
    void OnDestroy() override;
    void OnControlGained();

    Dependency<CollectionModule> _collectionModule{this};
};

/// A developer's hook on the player's kit, for switching weapons by hand; it does nothing itself. Players carry it
/// only under -editor.
class PlayerDebugWeaponSwitching final : public Component {
public:
    // Template data.
    Handle<PlayerWeaponKit> _playerWeaponKit;
};

} // namespace kovar
