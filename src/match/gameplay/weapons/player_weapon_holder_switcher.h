#pragma once

#include "engine/scene/component.h"

namespace kovar {

class Animator;
class PlayerWeaponKit;
class TransformReplicatorBase;
enum class WeaponType;

/// Puts one of a player's weapon models in the hand or on the holster: in the hand while its slot is the active one,
/// from the moment of the equip animation at which the hand reaches it, and not while the player plants or defuses.
class PlayerWeaponHolderSwitcher final : public Component {
public:
    // Template data.
    Handle<PlayerWeaponKit> _playerWeaponKit;
    /// The model of which slot this places.
    WeaponType _weaponType{};
    /// Copies the chosen holder's pose onto the model.
    Handle<TransformReplicatorBase> _replicator;
    Handle<SceneObject> _holsterHolder;
    Handle<SceneObject> _armHolder;
    /// Optional: without one the model is in the hand as soon as the equip is over.
    Handle<Animator> _animator;
    /// How far through the equip animation, on layer 1, the weapon reaches the hand.
    float _equipTimestamp = 0.27f;

    /// The holder that the model follows now.
    Handle<SceneObject> CurrentHolder() const;

private:
    void Start() override;
    void Update() override;

    int _equippingIndex = 0;
    int _defusingIndex = 0;
    int _plantingIndex = 0;
};

} // namespace kovar
