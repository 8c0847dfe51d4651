#pragma once

#include "engine/scene/component.h"
#include "match/gameplay/view/character_ik_controller.h"

#include <string>
#include <vector>

namespace kovar {

class Animator;
struct IkGoal;
class WeaponView;

/// Puts the left hand of a character that stands in a menu on the weapon that it holds, in its animator's
/// inverse-kinematics pass. Without a grip for that weapon the hand is left to the animation.
class CollectionCharacterIKController final : public Component {
public:
    Handle<Animator> animator;
    /// The held weapon's model.
    Handle<WeaponView> weaponView;
    /// The held weapon's id.
    std::string weaponId;
    /// The left hand's grip on each weapon.
    std::vector<IKPointPreset> presets;
    /// Where the left hand goes in this pass; none while it is free.
    Handle<SceneObject> handTarget;

    const std::vector<IKPointPreset>& Presets() const { return presets; }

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
