/*
 * Runs the weapon part of one command in a fixed order: grenade, clock and reload end of both
 * slots, new reload, switch, trigger. A switch therefore comes before the shot of the same
 * command. The replicated state tells what the player holds, and the kit carries out the changes.
 */
#include "match/gameplay/weapons/weapon_command_steps.h"

#include "engine/net/entity.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/weapons/player_grenade_kit.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/player_command.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {

void ExecuteWeaponCommand(PlayerAccessPoint& player, TutorialPlayerCommand& command) {
    if (!player.PlayerEntity || !player.PlayerWeaponKit) {
        return;
    }
    net::Entity& entity = player.PlayerEntity->NetEntity();
    ITutorialPlayerState& state = entity.State<ITutorialPlayerState>();
    PlayerWeaponKit& kit = *player.PlayerWeaponKit;
    const TutorialPlayerCommandInput& input = command.Input;

    if (const Handle<PlayerGrenadeKit> grenades = player.Object().GetComponent<PlayerGrenadeKit>()) {
        grenades->SetAltitude(input.GrenadeAltitude);
        if (input.ThrowGrenade && state.GrenadeId >= 1) {
            grenades->TossGrenade();
            // Clearing the id makes the toss a single one: the next command with ThrowGrenade set
            // finds 0 and skips it.
            state.GrenadeId = 0;
        }
    }
    // The command's own frame winds the hitboxes back and seeds the spread; the weapons go by its clock frame.
    const int frame = command.ClockFrame;
    // Both slots get the clock, whichever is active, before the steps below run. A reload that is
    // due by this frame can so end before the command's own reload and trigger are handled.
    for (PlayerWeaponSlot* slot : {kit.primaryWeapon(), kit.secondaryWeapon()}) {
        if (slot) {
            slot->CommandFrame = frame;
            if (slot->IsTimedByCommands()) {
                slot->CheckEndReload(frame);
            }
        }
    }
    if (input.Reload) {
        kit.TryReload(frame);
    }
    if (input.SwitchWeapon) {
        const int primary = WeaponSlotUtils::WeaponId(state.PrimaryWeapon);
        const int secondary = WeaponSlotUtils::WeaponId(state.SecondaryWeapon);
        // An id of 1 or more means that the place holds a weapon. With index 0, primary 5 and no
        // secondary, the first two tests fail and the primary is set active again.
        if (state.WeaponIndex == 0 && secondary >= 1) {
            kit.SetActiveWeapon(WeaponType::Secondary);
        } else if (state.WeaponIndex == 1 && primary >= 1) {
            kit.SetActiveWeapon(WeaponType::Primary);
        } else if (primary >= 1) {
            kit.SetActiveWeapon(WeaponType::Primary);
        } else if (secondary >= 1) {
            kit.SetActiveWeapon(WeaponType::Secondary);
        }
    }
    if (input.Fire) {
        // The attempt stands first in the condition, so the controller fires as well; hit
        // detection follows only on the owner, and only after a shot.
        if (kit.TryFireWeapon(frame, &command, !state.AutoShooting) && entity.IsOwner()) {
            kit.ServerSideHitDetectionWithLagCompensation(command, entity);
        }
    } else {
        kit.StopFire();
    }
}

} // namespace kovar
