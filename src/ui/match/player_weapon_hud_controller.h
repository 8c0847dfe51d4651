#pragma once

#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"
#include "sharedlogic/definitions/def_dict.h"

namespace kovar {

class HUDData;
class PlayerWeaponKit;
class PlayerWeaponPicker;
struct WeaponDef;

/// Copies the local player's weapons, clip, progress values and the drops in his reach into HUDData. On every other
/// player it does nothing. A change of the active slot to an empty one leaves the weapon id and the clip as they were.
class PlayerWeaponHudController final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    Handle<PlayerWeaponKit> _playerWeaponKit;
    Handle<PlayerWeaponPicker> _weaponPicker;

    void OnWeaponsChanged();
    void OnActiveWeaponChanged();
    void OnAmmoChanged();

private:
    void Wake() override;
    void Attached() override;
    void Detached() override;
    void Update() override;
    bool IsLocal() const;

    Dependency<HUDData> _hudData{this};
    Dependency<DefList<WeaponDef>> _weaponDefs{this};
};

/// Copies the local player's money and health into HUDData, from the moment this peer controls him.
class PlayerToHudConnector final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
private:
    void Wake() override { BuildUp(); }
    void ControlGained() override;
    void ControlLost() override;
    void CopyMoney();
    void CopyHealth();

    Dependency<HUDData> _hudData{this};
    bool _listening = false;
};

} // namespace kovar
