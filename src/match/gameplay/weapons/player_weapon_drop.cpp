#include "match/gameplay/weapons/player_weapon_drop.h"

#include "engine/core/console.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "foundation/signals/scene_signal_bus.h"
#include "match/gameplay/events/client_log_budget.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/weapons/player_weapon_kit.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_slot_utils.h"
#include "match/net/entity_events.h"
#include "match/net/global_events.h"
#include "sharedlogic/definitions/item_def.h"
#include "sharedlogic/definitions/weapon_def.h"

namespace kovar {
namespace {

constexpr std::size_t MaxPickedForClient = 4;

} // namespace

WeaponDrop PlayerWeaponDrop::GetDrop(WeaponType type) const {
    WeaponDrop drop{.type = type};
    PlayerWeaponSlot* slot =
        weaponKit ? (type == WeaponType::Secondary ? weaponKit->secondaryWeapon() : weaponKit->primaryWeapon())
                  : nullptr;
    if (!slot) {
        return drop;
    }
    const Handle<net::Entity> entity = FindEntity();
    if (entity && entity->IsOwner()) {
        // The kit as it is now, with a pick-up made earlier in this frame.
        if (const WeaponDef* weapon = slot->WeaponDef()) {
            drop.weaponId = weapon->IdNumber;
            if (const WeaponSlot* held = slot->WeaponDto(); held && held->ItemId.Get() > 0) {
                drop.itemId = held->ItemId.Get();
            }
        }
        return drop;
    }
    // Elsewhere the kit as this peer's last frame showed it: the owner's swap for a pick-up comes in with the pick-up
    // itself, and the drop is to take what the picker held before it.
    if (const ItemDef* item = slot->weaponItemDef()) {
        if (const int weapon = WeaponSlotUtils::WeaponIdOfItem(item->IdNumber); weapon > 0) {
            drop.weaponId = weapon;
            drop.itemId = item->IdNumber;
        }
    }
    return drop;
}

void PlayerWeaponDrop::Attached() {
    activeDrop = {.type = WeaponType::Secondary};
}

void PlayerWeaponDrop::Update() {
    const Handle<net::Entity> entity = FindEntity();
    if (entity && entity->IsAttached() && !State().Dead) {
        activeDrop = GetDrop(State().WeaponIndex == 0 ? WeaponType::Primary : WeaponType::Secondary);
    }
}

std::optional<std::vector<Handle<PlayerWeaponDrop>>> PlayerWeaponPicker::availableWeaponDrops() const {
    if (_registredPlayerDrops.empty()) {
        return std::nullopt;
    }
    std::vector<Handle<PlayerWeaponDrop>> offered;
    if (std::ranges::all_of(_registredPlayerDrops, [](const auto& drop) { return !drop || drop->IsEmpty(); })) {
        return offered;
    }
    const std::size_t considered = std::min<std::size_t>(_registredPlayerDrops.size(), MaxDrops);
    for (std::size_t i = 0; i < considered; ++i) {
        const Handle<PlayerWeaponDrop>& drop = _registredPlayerDrops[i];
        if (drop && drop->IsInteractable() && !drop->IsEmpty()) {
            offered.push_back(drop);
        }
    }
    if (offered.empty()) {
        return std::nullopt;
    }
    return offered;
}

void PlayerWeaponPicker::OnTriggerEnter(Collider& other) {
    const Handle<PlayerWeaponDrop> drop = other.GetComponent<PlayerWeaponDrop>();
    if (drop && drop != ownWeaponDrop &&
        std::ranges::find(_registredPlayerDrops, drop) == _registredPlayerDrops.end()) {
        _registredPlayerDrops.push_back(drop);
    }
}

void PlayerWeaponPicker::OnTriggerExit(Collider& other) {
    if (const Handle<PlayerWeaponDrop> drop = other.GetComponent<PlayerWeaponDrop>()) {
        std::erase(_registredPlayerDrops, drop);
    }
}

void PlayerWeaponPicker::Wake() {
    if (const Handle<SceneSignalBus> bus = Object().Root().GetComponent<SceneSignalBus>()) {
        bus->Subscribe<RespawnSignal>(this, [this] { _pickedForClient.clear(); });
    }
}

void PlayerWeaponPicker::Update() {
    std::erase_if(_registredPlayerDrops, [](const Handle<PlayerWeaponDrop>& drop) { return !drop; });
}

void PlayerWeaponPicker::Pick(const PlayerWeaponDrop& drop) {
    net::Entity& entity = GetEntity();
    if (!EntityUtils::IsMyControlledPlayer(entity)) {
        return;
    }
    auto pick = PickDropEvent::Create(Handle<net::Entity>(&entity));
    pick.PickerEntity = entity.Id();
    pick.DropperEntity = drop.GetEntity().Id();
    pick.Send();
}

void PlayerWeaponPicker::OnEvent(const PickDropEvent& event) {
    net::Entity& entity = GetEntity();
    net::Network& network = net::Network::Current();
    const Handle<net::Entity> picker = network.FindEntity(event.PickerEntity);
    const Handle<net::Entity> dropper = network.FindEntity(event.DropperEntity);
    if (picker.Get() != &entity || !dropper) {
        return;
    }
    // Only the picker's controller may ask. The network relays nothing else, and the owner holds to the same rule;
    // a peer that raised it on another's player does not act on it either.
    if (entity.IsOwner() && event.RaisedBy() && !entity.IsController(event.RaisedBy().Get())) {
        return;
    }
    if (event.FromSelf() && !entity.IsControllerOrOwner()) {
        return;
    }
    // A dead player picks nothing: what he holds is on offer in his own drop already.
    if (State().Dead.Get()) {
        return;
    }
    const auto found = std::ranges::find_if(_registredPlayerDrops, [&](const Handle<PlayerWeaponDrop>& drop) {
        return drop && &drop->GetEntity() == dropper.Get();
    });
    if (found == _registredPlayerDrops.end()) {
        if (ClientLogBudget::Allows(event, "PickDropEvent: unknown drop")) {
            Console::Warning("COULDN'T IDENTIFY WEAPON DROP OF ENTITY {} ({})",
                             dropper->State<ITutorialPlayerState>().NickName.Get(), dropper->Id());
        }
        return;
    }
    PlayerWeaponDrop& drop = **found;
    // Only a dead player's drop is on offer, and only while it holds a weapon: a living player's gun is his own.
    if (!drop.IsInteractable() || drop.IsEmpty()) {
        return;
    }
    const WeaponDrop taken = drop.activeDrop;
    const WeaponDrop given = ownWeaponDrop ? ownWeaponDrop->GetDrop(taken.type) : WeaponDrop{.type = taken.type};
    if (entity.IsOwner()) {
        // The kit and the drop swap in the same step, so that what one gives up is never in both: a second pick
        // before the client's request, or a death in between, copies nothing.
        if (weaponKit) {
            weaponKit->SetWeapon(taken.weaponId, taken.itemId);
        }
        if (event.RaisedBy()) {
            // The few latest are enough: the client asks for each at once.
            if (_pickedForClient.size() >= MaxPickedForClient) {
                _pickedForClient.erase(_pickedForClient.begin());
            }
            _pickedForClient.push_back(taken.weaponId);
        }
    } else if (EntityUtils::IsMyControlledPlayer(entity)) {
        // Its own kit takes the weapon at once; the server has made the swap when it heard of the pick.
        auto buy = BuyWeapon::Create();
        buy.WeaponId = taken.weaponId;
        buy.ItemId = taken.itemId;
        buy.PlayerNetworkId = entity.Id();
        buy.Free = true;
        buy.Send();
        Console::Warning("SENDING SWICTH (BUY FREE) WEAPON FOR {}", State().NickName.Get());
    }
    drop.activeDrop = given;
}

bool PlayerWeaponPicker::TakePickedWeapon(int weaponIdNum) {
    const auto found = std::ranges::find(_pickedForClient, weaponIdNum);
    if (found == _pickedForClient.end()) {
        return false;
    }
    _pickedForClient.erase(found);
    return true;
}

} // namespace kovar
