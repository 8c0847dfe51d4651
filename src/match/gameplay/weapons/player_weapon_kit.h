#pragma once

#include "engine/core/event.h"
#include "foundation/injection/dependency.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <map>
#include <vector>

namespace kovar {

class PlayerEntity;
class PlayerWeaponSlot;
class SceneSignalBus;
struct ItemDef;
struct RespawnSignal;
struct TutorialPlayerCommand;
enum class WeaponType;

/// A player's two weapon slots, which of them is in hand, the grenade held, and the skins in which weapons are given.
/// Its contents live in the replicated state, which goes to every peer but the controller: the owner and the
/// controller both run these operations, and every write is theirs alone.
///
/// WeaponIndex is 0 for the primary slot and 1 for the secondary; GrenadeId is a weapon's IdNumber, 0 for none.
class PlayerWeaponKit final : public EntityEventListener<ITutorialPlayerState>, public Injectable {
public:
    PlayerWeaponKit();
    ~PlayerWeaponKit() override;

    Event<> onActiveWeaponChanged;
    /// Either slot fired.
    Event<> onActiveWeaponFire;
    Event<> onPrimaryWeaponChanged;
    Event<> onSecondaryWeaponChanged;
    /// Either slot's item or the grenade changed.
    Event<> onWeaponsChanged;

    // Template data.
    Handle<PlayerWeaponSlot> PrimarySlot;
    Handle<PlayerWeaponSlot> SecondarySlot;

    PlayerWeaponSlot* primaryWeapon() const { return PrimarySlot.Get(); }
    PlayerWeaponSlot* secondaryWeapon() const { return SecondarySlot.Get(); }
    /// The secondary slot until something else is taken in hand.
    PlayerWeaponSlot* activeWeapon() const { return _activeWeapon.Get(); }
    PlayerWeaponSlot* GetSlot(WeaponType type) const;
    std::vector<const ItemDef*> weaponItemsPreset() const { return _weaponItemsPreset; }

    bool TryFireWeapon(int serverFrame, const TutorialPlayerCommand* command, bool ignoreBurst);
    void StopFire();
    /// Also writes the frame to ReloadStartFrame, from which every other peer starts the same reload.
    void TryReload(int serverFrame);
    void SetActiveWeapon(int index);
    void SetActiveWeapon(WeaponType type);

    /// Whether SetWeapon would put this in: the weapon exists, and the item is -1 or one of its skins.
    static bool CanSetWeapon(int weaponIdNum, int itemIdNum);
    /// Puts a weapon in its slot with a full clip and takes it in hand; a grenade is only held. False, and nothing
    /// changes, where CanSetWeapon says no.
    bool SetWeapon(int weaponIdNum, int itemIdNum);
    /// On the controller, once the server has refused a purchase of `weaponIdNum`: its slot, or the grenade held, as
    /// the server has it (an item id, or for a grenade a weapon id number), and for a slot's weapon the one in hand.
    void PutBack(int weaponIdNum, int itemIdNum, int ammoInClip, int weaponIndex);
    /// Asks the server for a weapon without charge, in the skin of the preset. Only from the peer that controls the
    /// player.
    void BuyFreeWeapon(int weaponIdNum);
    void SetWeaponItemsPreset(std::vector<const ItemDef*> preset) { _weaponItemsPreset = std::move(preset); }

    void ClearWeapons();
    /// Full clips, and the default pistol for one who has no secondary weapon.
    void ResetToStartWeapons();
    void TrySwitchActiveWeapon(WeaponType type, bool isForceEquip);

    virtual void ServerSideHitDetectionWithLagCompensation(const TutorialPlayerCommand& command, net::Entity& entity);

    /// The weapon given free at a respawn to a player without a secondary weapon.
    static int DefaultSecondaryWeaponIdNum();

private:
    void Wake() override;
    void OnDestroy() override;
    void Attached() override;
    void Detached() override;
    void Update() override;

    void CheckInit();
    void OnPostAttached();
    void OnRespawn(const RespawnSignal& signal);
    void UpdateActiveWeaponIndex();
    void OnReloadChanged();
    void OnWeaponItemChanged(PlayerWeaponSlot& slot, Event<>& changed);
    void OnWeaponFire(const TutorialPlayerCommand* command);
    WeaponType ActiveType() const;
    bool Writes() const;

    Handle<PlayerWeaponSlot> _activeWeapon;
    Handle<SceneSignalBus> _sceneSignalBus;
    Handle<PlayerEntity> _playerEntity;
    std::vector<const ItemDef*> _weaponItemsPreset;
    bool _inited = false;
    bool _attached = false;
};

} // namespace kovar
