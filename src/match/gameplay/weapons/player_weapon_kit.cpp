/*
 * Operations write item ids, the grenade and WeaponIndex into the replicated state, and the
 * callbacks added in OnPostAttached turn those changes into slot calls and events. After Wake,
 * _activeWeapon therefore moves only in UpdateActiveWeaponIndex. The controller and the owner
 * write, while on the other peers Update replays the shooting from WantsShoot. Detached removes
 * the state callbacks, and OnDestroy removes the subscriptions made in Wake.
 */
#include "match/gameplay/weapons/player_weapon_kit.h"

#include "engine/core/console.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/connection/network_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_entity.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/global_events.h"
#include "match/net/player_command.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"

#include <algorithm>

namespace kovar {
namespace {

// Has to list the same paths that OnPostAttached adds callbacks for: Detached removes by this
// list, and a path left out would keep its callback to this kit.
constexpr const char* PropertyPaths[] = {"WeaponIndex", "ReloadStartFrame", "PrimaryWeapon.ItemId",
                                         "SecondaryWeapon.ItemId", "GrenadeId"};

int IndexOf(WeaponType type) {
    return type == WeaponType::Primary ? 0 : 1;
}

} // namespace

PlayerWeaponKit::PlayerWeaponKit() = default;
PlayerWeaponKit::~PlayerWeaponKit() = default;

int PlayerWeaponKit::DefaultSecondaryWeaponIdNum() {
    return WeaponDefHelper::GetWeaponIdNum("weapon_p250");
}

void PlayerWeaponKit::CheckInit() {
    if (!_inited) {
        _inited = true;
        BuildUp();
    }
}

void PlayerWeaponKit::Wake() {
    CheckInit();
    _sceneSignalBus = Object().Root().GetComponent<SceneSignalBus>();
    if (_sceneSignalBus) {
        _sceneSignalBus->Subscribe(this, &PlayerWeaponKit::OnRespawn);
    }
    for (PlayerWeaponSlot* slot : {primaryWeapon(), secondaryWeapon()}) {
        if (slot) {
            slot->onFire.Subscribe(this, &PlayerWeaponKit::OnWeaponFire);
        }
    }
    // The secondary slot is in hand before any WeaponIndex change arrives, in agreement with the
    // index 1 that ClearWeapons writes.
    _activeWeapon = SecondarySlot;
    _playerEntity = Object().Root().GetComponent<PlayerEntity>();
    if (_playerEntity) {
        _playerEntity->onPostAttached.Subscribe(this, &PlayerWeaponKit::OnPostAttached);
    }
}

void PlayerWeaponKit::OnDestroy() {
    for (PlayerWeaponSlot* slot : {primaryWeapon(), secondaryWeapon()}) {
        if (slot) {
            slot->onFire.Unsubscribe(this);
        }
    }
    if (_sceneSignalBus) {
        _sceneSignalBus->UnSubscribeFromAll(this);
    }
    if (_playerEntity) {
        _playerEntity->onPostAttached.Unsubscribe(this);
    }
}

void PlayerWeaponKit::Attached() {
    // The hub tells the rest after its own attach; without one, the kit goes by its own.
    if (!_playerEntity) {
        OnPostAttached();
    }
}

void PlayerWeaponKit::OnPostAttached() {
    ITutorialPlayerState& state = State();
    ClearWeapons();
    if (secondaryWeapon()) {
        // The slot keeps this pointer and reads its item and ammo through it, so later changes of
        // the state need no copying.
        secondaryWeapon()->InitData(&state.SecondaryWeapon);
    }
    if (primaryWeapon()) {
        primaryWeapon()->InitData(&state.PrimaryWeapon);
    }
    state.AddCallback("WeaponIndex", this, [this] { UpdateActiveWeaponIndex(); });
    state.AddCallback("ReloadStartFrame", this, [this] { OnReloadChanged(); });
    state.AddCallback("PrimaryWeapon.ItemId", this,
                      [this] { OnWeaponItemChanged(*primaryWeapon(), onPrimaryWeaponChanged); });
    state.AddCallback("SecondaryWeapon.ItemId", this,
                      [this] { OnWeaponItemChanged(*secondaryWeapon(), onSecondaryWeaponChanged); });
    state.AddCallback("GrenadeId", this, [this] { onWeaponsChanged.Raise(); });
    _attached = true;
}

void PlayerWeaponKit::Detached() {
    _attached = false;
    for (const char* path : PropertyPaths) {
        State().RemoveCallback(path, this);
    }
}

bool PlayerWeaponKit::Writes() const {
    return GetEntity().IsControllerOrOwner();
}

PlayerWeaponSlot* PlayerWeaponKit::GetSlot(WeaponType type) const {
    return type == WeaponType::Primary ? primaryWeapon() : secondaryWeapon();
}

WeaponType PlayerWeaponKit::ActiveType() const {
    return activeWeapon() == primaryWeapon() ? WeaponType::Primary : WeaponType::Secondary;
}

bool PlayerWeaponKit::TryFireWeapon(int serverFrame, const TutorialPlayerCommand* command, bool ignoreBurst) {
    return activeWeapon() && activeWeapon()->TryFireWeapon(serverFrame, command, ignoreBurst);
}

void PlayerWeaponKit::StopFire() {
    if (activeWeapon()) {
        activeWeapon()->StopFire();
    }
}

void PlayerWeaponKit::TryReload(int serverFrame) {
    // The others are sent the server's frame: the reload lasts its time in theirs.
    if (activeWeapon() && activeWeapon()->TryStartReload(serverFrame) && Writes()) {
        // Reached only if the reload really started: an empty slot, a full clip or a reload
        // already pending sends no frame out.
        State().ReloadStartFrame = NetworkUtils::ServerFrame();
    }
}

void PlayerWeaponKit::SetActiveWeapon(int index) {
    SetActiveWeapon(index == 0 ? WeaponType::Primary : WeaponType::Secondary);
}

void PlayerWeaponKit::SetActiveWeapon(WeaponType type) {
    TrySwitchActiveWeapon(type, false);
}

void PlayerWeaponKit::ServerSideHitDetectionWithLagCompensation(const TutorialPlayerCommand& command,
                                                                net::Entity& entity) {
    if (activeWeapon()) {
        activeWeapon()->ServerSideHitDetectionWithLagCompensation(command, entity);
    }
}

bool PlayerWeaponKit::CanSetWeapon(int weaponIdNum, int itemIdNum) {
    return WeaponDefHelper::GetWeaponDef(weaponIdNum) && WeaponSlotUtils::ItemFitsWeapon(itemIdNum, weaponIdNum);
}

bool PlayerWeaponKit::SetWeapon(int weaponIdNum, int itemIdNum) {
    const WeaponDef* weapon = WeaponDefHelper::GetWeaponDef(weaponIdNum);
    if (!weapon) {
        return false;
    }
    if (!WeaponSlotUtils::ItemFitsWeapon(itemIdNum, weaponIdNum)) {
        Console::Warning("Item {} is not a skin of weapon {}: the purchase is refused", itemIdNum, weapon->Id);
        return false;
    }
    if (!Writes()) {
        return false;
    }
    ITutorialPlayerState& state = State();
    if (weapon->WeaponType == WeaponType::Grenade) {
        // A grenade has no slot, so only its weapon id is stored and the weapon in hand stays.
        state.GrenadeId = weapon->IdNumber;
        return true;
    }
    WeaponSlot& dto = weapon->WeaponType == WeaponType::Primary ? state.PrimaryWeapon : state.SecondaryWeapon;
    // A slot holds a weapon by one of its skins: given none, the weapon comes in its first, rather than as an empty
    // slot that would take the money or the free pistol for nothing.
    dto.ItemId = itemIdNum > 0 ? itemIdNum : WeaponSlotUtils::FirstItemOfWeapon(weapon->IdNumber);
    // The item id has to be written before this, because the slot finds its weapon by that id and
    // SetAmmo does nothing on an empty slot.
    if (PlayerWeaponSlot* slot = GetSlot(weapon->WeaponType)) {
        slot->SetAmmo(weapon->ClipCapacity);
    }
    // Forced, so that an equip in progress does not hold the new weapon back.
    TrySwitchActiveWeapon(weapon->WeaponType, true);
    return true;
}

void PlayerWeaponKit::PutBack(int weaponIdNum, int itemIdNum, int ammoInClip, int weaponIndex) {
    const WeaponDef* weapon = WeaponDefHelper::GetWeaponDef(weaponIdNum);
    if (!weapon || !Writes()) {
        return;
    }
    ITutorialPlayerState& state = State();
    if (weapon->WeaponType == WeaponType::Grenade) {
        // For a grenade itemIdNum carries a weapon id number; a -1 becomes 0, which is how
        // GrenadeId says none.
        state.GrenadeId = std::max(itemIdNum, 0);
        return;
    }
    WeaponSlot& dto = weapon->WeaponType == WeaponType::Primary ? state.PrimaryWeapon : state.SecondaryWeapon;
    dto.ItemId = itemIdNum;
    if (PlayerWeaponSlot* slot = GetSlot(weapon->WeaponType)) {
        slot->SetAmmo(ammoInClip);
    }
    // Written directly, since TrySwitchActiveWeapon would keep the present slot during an equip or
    // if the wanted one is empty.
    state.WeaponIndex = weaponIndex;
}

void PlayerWeaponKit::BuyFreeWeapon(int weaponIdNum) {
    net::Entity& entity = GetEntity();
    const WeaponDef* weapon = WeaponDefHelper::GetWeaponDef(weaponIdNum);
    if (!weapon || !EntityUtils::IsMyControlledPlayer(entity)) {
        return;
    }
    auto buy = BuyWeapon::Create();
    buy.WeaponId = weaponIdNum;
    // -1 names no skin, for which SetWeapon picks the weapon's first item. The first preset item
    // that belongs to the weapon replaces it.
    buy.ItemId = -1;
    for (const ItemDef* item : _weaponItemsPreset) {
        if (item && item->UserDataId == weapon->Id) {
            buy.ItemId = item->IdNumber;
            break;
        }
    }
    buy.PlayerNetworkId = entity.Id();
    buy.Free = true;
    buy.Send();
}

void PlayerWeaponKit::ClearWeapons() {
    if (!Writes()) {
        return;
    }
    ITutorialPlayerState& state = State();
    state.PrimaryWeapon.ItemId = -1;
    state.SecondaryWeapon.ItemId = -1;
    state.GrenadeId = 0;
    state.WeaponIndex = IndexOf(WeaponType::Secondary);
}

// Right after ClearWeapons both slots already report weapon id -1, because each query compares the
// item id anew; the primary is then skipped and the default pistol requested. The owner runs this
// too, but BuyFreeWeapon sends nothing from a peer that does not control the player.
void PlayerWeaponKit::ResetToStartWeapons() {
    if (!Writes()) {
        return;
    }
    if (primaryWeapon() && primaryWeapon()->WeaponId() > 0) {
        primaryWeapon()->FillAmmo();
    }
    if (secondaryWeapon() && secondaryWeapon()->WeaponId() < 1) {
        BuyFreeWeapon(DefaultSecondaryWeaponIdNum());
    } else if (secondaryWeapon()) {
        secondaryWeapon()->FillAmmo();
    }
}

void PlayerWeaponKit::OnRespawn(const RespawnSignal& signal) {
    if (!_attached) {
        return;
    }
    if (signal.ResetWeapons) {
        ClearWeapons();
    }
    ResetToStartWeapons();
}

// Writes only WeaponIndex and leaves the change of slot to UpdateActiveWeaponIndex. With the
// secondary in hand and the primary empty, a request for the primary writes 1 again. If both are
// empty and no equip is running, the index stays as it is.
void PlayerWeaponKit::TrySwitchActiveWeapon(WeaponType type, bool isForceEquip) {
    if (!Writes() || !activeWeapon()) {
        return;
    }
    ITutorialPlayerState& state = State();
    PlayerWeaponSlot& active = *activeWeapon();
    const bool equipping = active.EquippingInProgress(active.Now());
    if (equipping && !isForceEquip) {
        // The index goes back to the slot being equipped, so that the state and the slot in hand
        // agree after a refused switch.
        state.WeaponIndex = IndexOf(ActiveType());
        return;
    }
    PlayerWeaponSlot* wanted = GetSlot(type);
    if (wanted && !wanted->isEmpty()) {
        if (IndexOf(type) != state.WeaponIndex) {
            state.WeaponIndex = IndexOf(type);
        }
    } else if (!active.isEmpty()) {
        state.WeaponIndex = IndexOf(ActiveType());
    }
}

void PlayerWeaponKit::UpdateActiveWeaponIndex() {
    PlayerWeaponSlot* next = State().WeaponIndex == 0 ? primaryWeapon() : secondaryWeapon();
    if (!next) {
        return;
    }
    if (activeWeapon()) {
        // Without this, TryEquip would refuse a fresh start on a return within the old equip's
        // time. An equip of 30 frames begun at 100, left at 110 and resumed at 115 has to run its
        // full length from 115. Each slot gives its own Now, which may be a command's frame.
        activeWeapon()->StopEquip(activeWeapon()->Now());
    }
    _activeWeapon = Handle<PlayerWeaponSlot>(next);
    next->TryEquip(next->Now());
    onActiveWeaponChanged.Raise();
}

void PlayerWeaponKit::OnReloadChanged() {
    if (activeWeapon()) {
        // Where the slot is already reloading, TryStartReload refuses and the first start frame
        // stands.
        activeWeapon()->TryStartReload(State().ReloadStartFrame);
    }
}

void PlayerWeaponKit::OnWeaponItemChanged(PlayerWeaponSlot& slot, Event<>& changed) {
    // Clears the previous weapon's timers, which would otherwise hold the new one back.
    // UpdateWeaponItem comes last, so listeners to these events still see the slot's earlier item
    // definition, though WeaponDef already follows the new id.
    slot.ClearFiringState();
    changed.Raise();
    onWeaponsChanged.Raise();
    slot.UpdateWeaponItem();
}

void PlayerWeaponKit::OnWeaponFire(const TutorialPlayerCommand* /*command*/) {
    onActiveWeaponFire.Raise();
}

void PlayerWeaponKit::Update() {
    if (!_attached || GetEntity().IsControllerOrOwner()) {
        return;
    }
    const ITutorialPlayerState& state = State();
    if (state.WantsShoot && !state.Dead) {
        // These peers have no command to pass, hence the null. Unless AutoShooting is set, the
        // burst limit is ignored.
        TryFireWeapon(NetworkUtils::ServerFrame(), nullptr, !state.AutoShooting);
    } else {
        // Also runs on idle frames, which ends the trigger pull so that the next one begins with
        // its first-shot delay.
        StopFire();
    }
}

} // namespace kovar
