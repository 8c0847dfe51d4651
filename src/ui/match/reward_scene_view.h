#pragma once

// The 3D part of the reward screen, in the scene "RewardScene": one character for each of the match's best players,
// dressed in his character skin and holding his weapon, the primary one, or the secondary one when the primary slot is
// empty.

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"
#include "sharedlogic/definitions/def_dict.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kovar {

class Animator;
class CharacterIKController;
class CharacterSkinCustomizer;
class Gui;
class PlayerAnimationSets;
class WeaponCustomizer;
struct AwardeeState;
struct WeaponDef;

class PlayerAwardeeView final : public Component, public Injectable {
public:
    /// A character for each team, by team number: the one of the awardee's team is shown, and the parts below are
    /// taken from it.
    std::vector<Handle<SceneObject>> teamModels;
    Handle<WeaponCustomizer> weaponCustomizer;
    Handle<CharacterSkinCustomizer> skinCustomizer;
    Handle<Animator> animator;
    /// Keeps both hands on the gun; its presets, by weapon id, tell a rifle's grip from a pistol's.
    Handle<CharacterIKController> IKController;
    /// The clips of each weapon's animation set, which pose the character for it.
    std::shared_ptr<PlayerAnimationSets> animationSets;

    void Display(const AwardeeState& state);
    void Hide();

    /// The weapon that Display chose; null when he holds none.
    const WeaponDef* HeldWeapon() const { return _heldWeapon; }
    bool RiflePose() const { return _riflePose; }

private:
    void UseModel(int team);
    void Pose(const WeaponDef* weapon, std::uint64_t seed);

    Dependency<DefList<WeaponDef>> _weaponsDefs{this};
    bool _injected = false;
    const WeaponDef* _heldWeapon = nullptr;
    bool _riflePose = true;
};

class RewardSceneView final : public Component, public Injectable {
public:
    /// In display order: the best player first.
    std::vector<Handle<PlayerAwardeeView>> awardeesViews;

private:
    void Start() override;

    Dependency<Gui> _gui{this};
};

} // namespace kovar
