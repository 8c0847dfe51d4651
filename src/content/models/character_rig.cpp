#include "content/models/character_rig.h"

#include "content/models/character_clips.h"
#include "content/models/character_models.h"
#include "content/models/skeleton.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/match_sounds.h"
#include "match/gameplay/view/weapon_view.h"

namespace kovar {
namespace {

/// Where each set holds its weapon, from the chest joint, seen with the body facing ahead; and how far the chest is
/// turned to the right in that hold.
struct Hold {
    Vec3 Offset;
    float ChestYaw;
};

Hold HoldOf(std::string_view set) {
    if (set == "Pistol") {
        return {{0.06f, 0.1f, 0.44f}, 10};
    }
    if (set == "Grenade") {
        return {{0.2f, -0.12f, 0.3f}, 0};
    }
    return {{0.13f, 0.07f, 0.3f}, 32};
}

} // namespace

CharacterRig BuildCharacterRig(SceneObject& root, std::string_view teamTag, std::string_view outfit,
                               std::string_view set) {
    const std::vector<Handle<SceneObject>> bones = BuildCharacter(root, teamTag, outfit);
    const auto bone = [&](CharacterBone which) { return bones.at(static_cast<size_t>(which)); };
    SceneObject& chest = *bone(CharacterBone::Chest);
    const Hold hold = HoldOf(set);
    const Quat unturn = Euler(0, -hold.ChestYaw, 0);
    // A grenade lies in the right palm and goes where the arm throws it; a gun is held up before the chest, and the
    // hands go to it.
    const bool inHand = set == "Grenade";
    SceneObject& aim = (inHand ? *bone(CharacterBone::HandR) : chest).AddChild("WeaponAim");
    aim.SetLocalPosition(inHand ? Vec3(-0.01f, -0.075f, 0.03f) : unturn * hold.Offset);
    aim.SetLocalRotation(inHand ? Quat() : unturn);
    SceneObject& weapon = aim.AddChild("Weapon");

    auto& animator = root.Add<Animator>();
    animator.Controller = CharacterAnimatorController();
    animator.LeftArm = {
        bone(CharacterBone::UpperArmL), bone(CharacterBone::ForearmL), bone(CharacterBone::HandL), {1, 0, 0}};
    auto& hands = root.Add<CharacterIKController>();
    hands.SetAnimator(animator);
    hands.RightArm = {
        bone(CharacterBone::UpperArmR), bone(CharacterBone::ForearmR), bone(CharacterBone::HandR), {-1, 0, 0}};
    root.Add<PlayerFootstepEvents>().Listen(animator);
    auto& skin = root.Add<CharacterSkinCustomizer>();
    for (const char* tag : {"head", "torso", "legs"}) {
        skin._characterParts.push_back({tag, root.FindChild(tag)->GetComponent<SkinnedMeshRenderer>()});
    }
    return {animator, hands, weapon, inHand};
}

void HoldWeapon(const CharacterRig& rig, std::string_view modelPath) {
    const std::vector<SceneObject*> old(rig.Weapon->Children().begin(), rig.Weapon->Children().end());
    for (SceneObject* child : old) {
        Destroy(*child);
    }
    rig.Hands->View = {};
    const Template build = Resources::FindTemplate(modelPath);
    if (!build) {
        return;
    }
    SceneObject& model = Instantiate(build, rig.Weapon.Get());
    if (!rig.InHand) {
        rig.Hands->View = model.GetComponent<WeaponView>();
    }
}

} // namespace kovar
