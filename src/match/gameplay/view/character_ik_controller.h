#pragma once

#include "engine/animation/two_bone_ik.h"
#include "engine/scene/component.h"

#include <map>
#include <string>
#include <vector>

namespace kovar {

class Animator;
class WeaponView;

/// The left hand's pose on one weapon: the local position and rotation of `LeftHandPointPreset` are those of the
/// hand's point on that weapon's model, whatever the model's skin. The menu's previews hold their guns by it too.
struct IKPointPreset {
    /// A weapon definition's id.
    std::string weaponDefId;
    Handle<SceneObject> LeftHandPointPreset;
};

/// Puts both hands on the gun after the animator has posed the body: the right on its grip, the left where the
/// weapon's preset says, unless the animator is in one of the moves that need the left hand free. A weapon without a
/// preset leaves the left hand to the animation.
class CharacterIKController final : public Component {
public:
    /// Set by SetAnimator.
    Handle<Animator> animator;
    /// Animator flags during which the left hand is not pinned.
    std::vector<std::string> exceptParams{"Equipping", "Defusing", "Planting"};
    /// The gun in the hands, or none, and the id of its weapon definition.
    Handle<WeaponView> View;
    std::string WeaponDefId;
    /// One a weapon; SetPresets fills the dictionary from them.
    std::vector<IKPointPreset> presets;
    std::map<std::string, IKPointPreset, std::less<>> _presetsDictionary;
    IkLimb RightArm;
    bool enabled = true;
    /// The left hand's target in this frame, or none.
    Handle<SceneObject> handTarget;

    bool AnimationExeption() const;
    /// Takes these presets, a later one for a weapon replacing an earlier.
    void SetPresets(std::vector<IKPointPreset> list);
    /// The preset of a weapon, or none.
    const IKPointPreset* FindPreset(std::string_view weaponDefId) const;
    /// Works in that animator's inverse-kinematics pass from now on.
    void SetAnimator(Animator& driver);

protected:
    void OnDestroy() override;

private:
    void OnIk(IkGoal& leftHand);
};

} // namespace kovar
