/*
 * Poses a rigged character by advancing its animator and checks where the menu's controller sends
 * the left hand. The fixture gives the controller the animator, the weapon view and the weapon id,
 * but no presets. The test adds presets, then takes view and id away, and advances after each
 * change because the controller acts during the animator's pass.
 */
#include "content/models/character_rig.h"
#include "content/models/weapon_models.h"
#include "engine/animation/animator.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/weapon_view.h"
#include "support/log_watch.h"
#include "support/windowed_engine.h"
#include "ui/collection/collection_character_ik_controller.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

// A menu character whose own hand controller leaves the left hand alone, so that only the menu's controller moves it.
class MenuHand : public testing::Test {
protected:
    MenuHand() {
        RegisterWeaponModels();
        _rig = BuildCharacterRig(_root, "ct");
        _rig.Hands->SetPresets({});
        HoldWeapon(_rig, WeaponModelPath("weapon_dunlin_standard"));
        _hand = &_root.Add<CollectionCharacterIKController>();
        _hand->SetAnimator(*_rig.Animator);
        _hand->weaponView = _rig.Hands->View;
        _hand->weaponId = "weapon_dunlin";
        SceneObject& grip = _root.AddChild("Grip");
        grip.SetLocalPosition({0.01f, -0.03f, 0.3f});
        _grip = grip;
    }

    float HandToTarget() const {
        return glm::distance(_rig.Animator->LeftArm.End->Position(), _hand->handTarget->Position());
    }

    // Comes first so that the engine exists when the next member creates its object, and outlives
    // the members after it.
    WindowedEngine _engine{64, 64};
    SceneObject& _root = SceneObject::Create("Character");
    CharacterRig _rig;
    CollectionCharacterIKController* _hand = nullptr;
    Handle<SceneObject> _grip;
};

TEST_F(MenuHand, TheLeftHandTakesTheGripOfItsWeaponOrStaysFree) {
    _rig.Animator->Advance(0.2f);
    EXPECT_FALSE(_hand->handTarget) << "no grip for this weapon: the hand is free, and nothing is logged";

    // The first entry is for another weapon and has no grip, so a controller that took it without
    // comparing ids would leave the hand free.
    _hand->presets = {{.weaponDefId = "weapon_sorrel", .LeftHandPointPreset = {}},
                      {.weaponDefId = "weapon_dunlin", .LeftHandPointPreset = _grip}};
    _rig.Animator->Advance(0.2f);
    ASSERT_TRUE(_hand->handTarget);
    // The target is a point of the weapon view that takes over the grip's local position, not the
    // grip object itself.
    EXPECT_EQ(_hand->handTarget, _hand->weaponView->_pointHandL);
    EXPECT_EQ(_hand->handTarget->LocalPosition(), _grip->LocalPosition());
    EXPECT_LT(HandToTarget(), 0.1f);

    _hand->weaponId.clear();
    _hand->weaponView = nullptr;
    _rig.Animator->Advance(0.2f);
    EXPECT_EQ(Logged("weaponView IS NULL"), 1);
    EXPECT_EQ(Logged("weaponId IS NULL OR EMPTY"), 1);
}

} // namespace
} // namespace kovar
