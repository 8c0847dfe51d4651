#pragma once

#include "engine/net/entity_behaviour.h"
#include "engine/physics/contact_handlers.h"
#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <vector>

namespace kovar {

class Collider;
class PlayerWeaponKit;
enum class WeaponType;

/// A weapon on offer: its id numbers, -1 for none.
struct WeaponDrop {
    WeaponType type{};
    int weaponId = -1;
    int itemId = -1;

    bool operator==(const WeaponDrop&) const = default;
};

/// The weapon that a dead player leaves on offer: the one in hand when he was last alive. Nothing is dropped into
/// the world; others pick it from his zone, and swap their own weapon of that type into the offer.
class PlayerWeaponDrop final : public net::EntityBehaviour<ITutorialPlayerState> {
public:
    // Template data.
    Handle<PlayerWeaponKit> weaponKit;
    /// The zone in which others can pick the drop.
    Handle<Collider> trigger;

    WeaponDrop activeDrop;

    bool IsEmpty() const { return activeDrop.weaponId < 0; }
    bool IsInteractable() const { return State().Dead; }
    /// What the kit holds in that slot: on the owner now, elsewhere as this peer's last frame showed it.
    WeaponDrop GetDrop(WeaponType type) const;

private:
    void Attached() override;
    void Update() override;
};

/// Keeps the drops of the players whose zones it touches, and picks one up when its player asks, if he is alive. On the
/// owner the pick-up swaps the weapon between the kit and the drop at once.
class PlayerWeaponPicker final : public EntityEventListener<ITutorialPlayerState>, public ITriggerHandler {
public:
    /// Only the first two drops registered are offered.
    static constexpr int MaxDrops = 2;

    // Template data.
    Handle<PlayerWeaponKit> weaponKit;
    Handle<PlayerWeaponDrop> ownWeaponDrop;

    /// Null when no drop is near; an empty list when none near has anything; else the dead players' drops that can
    /// be taken, among the first two registered.
    std::optional<std::vector<Handle<PlayerWeaponDrop>>> availableWeaponDrops() const;
    const std::vector<Handle<PlayerWeaponDrop>>& registredPlayerDrops() const { return _registredPlayerDrops; }

    /// Raises the pick-up of a dead player's drop on this player's entity. For the peer that controls this player.
    void Pick(const PlayerWeaponDrop& drop);

    /// On the owner: whether a pick-up that the player's client asked for, and that this peer carried out, took a
    /// weapon of that id number from a drop; it is then spent. The pick-up put it into the kit; the client asks for it
    /// free next, for its own kit, and that request changes nothing here.
    bool TakePickedWeapon(int weaponIdNum);

private:
    void Wake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnEvent(const PickDropEvent& event) override;

    std::vector<Handle<PlayerWeaponDrop>> _registredPlayerDrops;
    /// The weapons that the client's pick-ups took here and that it has not asked for yet, oldest first; a respawn
    /// forgets them, as it would have cleared them from his kit.
    std::vector<int> _pickedForClient;
};

} // namespace kovar
