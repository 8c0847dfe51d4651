#pragma once

#include "match/net/entity_event_listener.h"
#include "match/net/player_state.h"

#include <span>
#include <vector>

namespace kovar {

class Animator;
class CharacterIKController;
class CharacterSkinCustomizer;
class PlayerWeaponKit;

/// The player's character model: animated by the replicated state, with the active weapon's model in its hands. It
/// carries the skin that the player's controller announces into the state.
class PlayerCharacter final : public EntityEventListener<ITutorialPlayerState> {
public:
    // Template data.
    Handle<Animator> _animator;
    Handle<CharacterIKController> _hands;
    /// Its primary and secondary slots' models lie in the character's weapon holder.
    Handle<PlayerWeaponKit> _playerWeaponKit;

    /// On the peer that controls the player: announces the first three item id numbers to the owner, which puts
    /// them into the replicated state; parts that get none are cleared. A number that is no item (below 1) leaves that
    /// part to the team's outfit.
    void SetCharacterSkin(std::span<const int> itemIdNumbers);

    /// The owner takes an announced skin from the player's controller or from itself only.
    void OnEvent(const SetPlayerCharacterSkin& event) override;

private:
    void Attached() override;
    void Update() override;
};

/// Dresses the player's model from the replicated state on every peer, whenever the team or a skin item changes: the
/// team's plain outfit, then each skin item above 0 over it. A late joiner sees everybody dressed from the state.
class PlayerCharacterSkin final : public EntityEventListener<ITutorialPlayerState> {
public:
    // Template data.
    Handle<CharacterSkinCustomizer> _customizer;

    void Dress();

private:
    void Attached() override;

    int _dressedTeam = -1;
};

} // namespace kovar
