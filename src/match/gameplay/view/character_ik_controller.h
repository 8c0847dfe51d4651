#pragma once

#include "engine/animation/two_bone_ik.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace kovar {

class Animator;
class WeaponView;

/// Puts both hands on the gun after the animator has posed the body: the right on its grip, the left on its
/// hand-guard, unless the animator is in one of the moves that need the left hand free.
class CharacterIKController final : public Component {
public:
    /// Set by SetAnimator.
    Handle<Animator> animator;
    /// Animator flags during which the left hand is not pinned.
    std::vector<std::string> exceptParams{"Equipping", "Defusing", "Planting"};
    /// The gun in the hands, or none.
    Handle<WeaponView> View;
    IkLimb RightArm;
    bool enabled = true;
    /// The left hand's target in this frame, or none.
    Handle<SceneObject> handTarget;

    bool AnimationExeption() const;
    /// Works in that animator's inverse-kinematics pass from now on.
    void SetAnimator(Animator& driver);

protected:
    void OnDestroy() override;

private:
    void OnIk(IkGoal& leftHand);
};

} // namespace kovar
