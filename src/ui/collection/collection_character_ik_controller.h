#pragma once

#include "engine/scene/component.h"

#include <string>

namespace kovar {

class Animator;
struct IkGoal;
class WeaponView;

/// Puts the left hand of a character that stands in a menu on the weapon that it holds, in its animator's
/// inverse-kinematics pass. Without a grip for that weapon the hand stays where the animation put it.
class CollectionCharacterIKController final : public Component {
public:
    Handle<Animator> animator;
    /// The held weapon's model.
    Handle<WeaponView> weaponView;
    /// The held weapon's id.
    std::string weaponId;
    /// Where the left hand goes in this pass; none while it is free.
    Handle<SceneObject> handTarget;

    /// Starts listening to another animator's passes.
    void SetAnimator(Animator& driver);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnIk(IkGoal& leftHand);
    void Listen(bool on);

    Handle<Animator> _listened;
};

} // namespace kovar
