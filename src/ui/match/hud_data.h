#pragma once

#include "engine/core/handle.h"
#include "match/gameplay/player/i_input.h"
#include "sharedlogic/core/data_property.h"

#include <optional>
#include <string>
#include <vector>

namespace kovar {

class PlayerWeaponDrop;
struct WeaponDef;

/// The one meeting point of the local player's controls and of what the HUD shows about him. The HUD writes the input
/// half every frame, and the player's controller reads it as its IInput; the player's components write the model half,
/// which the HUD's widgets follow. There is one per engine, in the container, and it is never reset: its values carry
/// over from one match to the next until someone writes them again.
class HUDData : public IInput {
public:
    DataProperty<int> CurrentClip;
    /// Nothing writes it; it stays 0.
    DataProperty<int> SpareAmmo;
    /// Each 0..1 of the active weapon.
    DataProperty<float> ReloadingProgress;
    DataProperty<float> EquippingProgress;
    DataProperty<float> WeaponChargingProgress;
    /// The active weapon's definition id; empty while the active slot is empty.
    DataProperty<std::string> CurrentWeaponId;
    DataProperty<int> Money;
    DataProperty<int> Health;
    /// The local player stands in his own team's shopping zone.
    DataProperty<bool> InShoppingZone;
    /// Null for none.
    DataProperty<const WeaponDef*> Grenade;
    DataProperty<const WeaponDef*> PrimaryWeapon;
    DataProperty<const WeaponDef*> SecondaryWeapon;
    /// Drops of dead players in pick-up reach, replaced as a whole each frame; none while no drop is near at all.
    std::optional<std::vector<Handle<PlayerWeaponDrop>>> availableDrops = std::vector<Handle<PlayerWeaponDrop>>();
    /// The HUD is shown and writes the input half. While it is hidden the input stays cleared, and nothing that
    /// follows the HUD in a frame may write it.
    bool HudShown = false;

    /// Neither reloading nor equipping: each progress is at its start or its end.
    bool WeaponIsReady() const;
    bool WeaponIsBusy() const { return !WeaponIsReady(); }
    bool OutOfAmmo() const { return CurrentClip.Value() == 0 && SpareAmmo.Value() == 0; }

    /// How far `frame` is into the window that opens at `start` and lasts `duration` frames, always in 0..1. A window
    /// that never opened (ServerFrames::Never) is long over, and one of no length is over from its first frame.
    static float Progress(int frame, int start, int duration);
};

} // namespace kovar
