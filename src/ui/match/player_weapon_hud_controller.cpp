/*
 * Feeds HUDData from the local player by two routes. The weapon controller subscribes to the kit
 * and its slots when the entity is attached, copies the present values once and then again on each
 * event, while Update polls what runs with the frame number. The connector copies money and health
 * through state callbacks, which it holds from gaining control to losing it. The weapon controller
 * subscribes for remote players too, so its handlers test for the local player themselves.
 */
#include "ui/match/player_weapon_hud_controller.h"

#include "engine/net/entity.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/weapons/player_weapon_drop.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "ui/match/hud_data.h"

namespace kovar {

void PlayerWeaponHudController::Wake() {
    BuildUp();
    // A handle that is already set is kept; the lookup only fills an empty one.
    if (!_playerWeaponKit) {
        _playerWeaponKit = GetComponent<PlayerWeaponKit>();
    }
    if (!_weaponPicker) {
        _weaponPicker = Object().GetComponentInChildren<PlayerWeaponPicker>();
    }
}

bool PlayerWeaponHudController::IsLocal() const {
    const Handle<net::Entity> entity = FindEntity();
    return entity && EntityUtils::IsLocalPlayer(*entity);
}

void PlayerWeaponHudController::Attached() {
    if (!_playerWeaponKit) {
        return;
    }
    PlayerWeaponKit& kit = *_playerWeaponKit;
    kit.onWeaponsChanged.Subscribe(this, &PlayerWeaponHudController::OnWeaponsChanged);
    kit.onActiveWeaponChanged.Subscribe(this, &PlayerWeaponHudController::OnActiveWeaponChanged);
    for (PlayerWeaponSlot* slot : {kit.primaryWeapon(), kit.secondaryWeapon()}) {
        if (slot) {
            slot->onAmmoChanged.Subscribe(this, &PlayerWeaponHudController::OnAmmoChanged);
        }
    }
    // Copies the present state at once, without waiting for a first event.
    OnWeaponsChanged();
    OnActiveWeaponChanged();
    OnAmmoChanged();
}

void PlayerWeaponHudController::Detached() {
    if (!_playerWeaponKit) {
        return;
    }
    PlayerWeaponKit& kit = *_playerWeaponKit;
    kit.onWeaponsChanged.Unsubscribe(this);
    kit.onActiveWeaponChanged.Unsubscribe(this);
    // Mirrors the loop in Attached; either slot may be null.
    for (PlayerWeaponSlot* slot : {kit.primaryWeapon(), kit.secondaryWeapon()}) {
        if (slot) {
            slot->onAmmoChanged.Unsubscribe(this);
        }
    }
}

void PlayerWeaponHudController::OnWeaponsChanged() {
    if (!IsLocal() || !_hudData || !_playerWeaponKit) {
        return;
    }
    HUDData& hud = *_hudData;
    const PlayerWeaponKit& kit = *_playerWeaponKit;
    // An empty slot writes null, so that a weapon that is gone does not stay on the HUD.
    hud.PrimaryWeapon.Set(kit.primaryWeapon() ? kit.primaryWeapon()->WeaponDef() : nullptr);
    hud.SecondaryWeapon.Set(kit.secondaryWeapon() ? kit.secondaryWeapon()->WeaponDef() : nullptr);
    const WeaponDef* grenade = nullptr;
    const int grenadeId = State().GrenadeId.Get();
    // Id 0 means no grenade. An id that no definition carries ends the same way, with null.
    if (grenadeId != 0 && _weaponDefs) {
        for (const WeaponDef& candidate : *_weaponDefs) {
            if (candidate.IdNumber == grenadeId) {
                grenade = &candidate;
                break;
            }
        }
    }
    hud.Grenade.Set(grenade);
    const WeaponDef* active = kit.activeWeapon() ? kit.activeWeapon()->WeaponDef() : nullptr;
    // Without an active weapon the id is emptied here, unlike in OnActiveWeaponChanged, which
    // returns early.
    hud.CurrentWeaponId.Set(active ? active->Id : std::string());
}

void PlayerWeaponHudController::OnActiveWeaponChanged() {
    if (!IsLocal() || !_hudData || !_playerWeaponKit) {
        return;
    }
    PlayerWeaponSlot* active = _playerWeaponKit->activeWeapon();
    const WeaponDef* def = active ? active->WeaponDef() : nullptr;
    if (!def) {
        return;
    }
    _hudData->CurrentWeaponId.Set(def->Id);
    // The clip belongs to the active slot, so a switch of weapon needs a fresh copy although no
    // ammo has changed.
    OnAmmoChanged();
}

void PlayerWeaponHudController::OnAmmoChanged() {
    if (!_hudData || !_playerWeaponKit || !IsLocal()) {
        return;
    }
    // Both slots report to this handler, so the value is read from the active one: a change in the
    // other slot just writes the same clip again.
    if (const PlayerWeaponSlot* active = _playerWeaponKit->activeWeapon()) {
        _hudData->CurrentClip.Set(active->AmmoInClip());
    }
}

void PlayerWeaponHudController::Update() {
    if (!_hudData || !_playerWeaponKit || !IsLocal()) {
        return;
    }
    // Copied on each update, since the controller subscribes to no event for the drops.
    if (_weaponPicker) {
        _hudData->availableDrops = _weaponPicker->availableWeaponDrops();
    }
    PlayerWeaponSlot* slot = _playerWeaponKit->activeWeapon();
    if (!slot) {
        return;
    }
    // One frame number serves all three bars, so they are measured at the same moment.
    const int frame = slot->Now();
    HUDData& hud = *_hudData;
    hud.ReloadingProgress.Set(HUDData::Progress(frame, slot->ReloadingStartFrame, slot->ReloadingDurationInFrames()));
    hud.EquippingProgress.Set(HUDData::Progress(frame, slot->EquippingStartFrame, slot->EquippingDurationInFrames()));
    hud.WeaponChargingProgress.Set(
        HUDData::Progress(frame, slot->BurstStartTimestamp, slot->BurstStartDelayDurationInFrames()));
}

void PlayerToHudConnector::ControlGained() {
    const Handle<net::Entity> entity = FindEntity();
    if (!entity || !EntityUtils::IsLocalPlayer(*entity) || !_hudData) {
        return;
    }
    // The callbacks are registered under this object, the key by which ControlLost removes them.
    State().AddCallback("Money", this, [this] { CopyMoney(); });
    State().AddCallback("Health", this, [this] { CopyHealth(); });
    _listening = true;
    CopyMoney();
    CopyHealth();
}

void PlayerToHudConnector::ControlLost() {
    // ControlGained may have returned early, for a player who is not local or without a HUD, and
    // then there is nothing to remove.
    if (_listening) {
        State().RemoveCallback("Money", this);
        State().RemoveCallback("Health", this);
        _listening = false;
    }
}

void PlayerToHudConnector::CopyMoney() {
    if (_hudData) {
        _hudData->Money.Set(State().Money.Get());
    }
}

void PlayerToHudConnector::CopyHealth() {
    if (_hudData) {
        _hudData->Health.Set(State().Health.Get());
    }
}

} // namespace kovar
