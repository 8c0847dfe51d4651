/*
 * Puts together a playable character: a dressed skeleton, the animator and IK hands that move it,
 * a holder for a weapon, and a dormant ragdoll on its bones. BuildCharacterRig runs first and
 * returns handles to what it added; HoldWeapon then uses those handles to swap the model in the
 * holder and tell the hands which gun it is. The left hand's presets carry the same weapon ids
 * that HoldWeapon derives from a resource path, and that match joins the two.
 */
#include "content/models/character_rig.h"

#include "content/models/character_clips.h"
#include "content/models/character_models.h"
#include "content/models/skeleton.h"
#include "content/models/weapon_models.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/character_skin_customizer.h"
#include "match/gameplay/view/match_sounds.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/view/weapon_view.h"

namespace kovar {
namespace {

/// Where each set holds its weapon, from the chest joint, seen with the body facing ahead; and how far the chest is
/// turned to the right in that hold.
struct Hold {
    Vec3 Offset;
    float ChestYaw;
};

// A set without a case of its own, "Rifle" among them, gets the two-handed hold at the end.
Hold HoldOf(std::string_view set) {
    if (set == "Pistol") {
        return {{0.06f, 0.1f, 0.44f}, 10};
    }
    if (set == "Grenade") {
        return {{0.2f, -0.12f, 0.3f}, 0};
    }
    return {{0.13f, 0.07f, 0.3f}, 32};
}

/// One bone of the ragdoll: its shape about the bone, its weight, and how far it may turn from the pose in which it
/// was made.
struct RagdollBone {
    CharacterBone Bone;
    // An index into RagdollBones, not a CharacterBone, with -1 for the root. It must point to an
    // earlier row, because AddRagdoll looks the parent up among the bodies made so far.
    int Parent;
    enum { Box, Ball, Capsule } Shape;
    // Read by shape: a box takes the three numbers, a ball takes x as its radius, and a capsule
    // takes x as radius and y as height.
    Vec3 Size;
    Vec3 Center;
    float Mass;
    // Equal limits lock an axis: a shin turns from 0 to 130 about X and not at all about Y or Z,
    // like a knee.
    Vec3 MinAngles;
    Vec3 MaxAngles;
};

using enum CharacterBone;

// The chest comes second: the hit pushes it.
const std::array<RagdollBone, 11> RagdollBones{{
    {Hips, -1, RagdollBone::Box, {0.3f, 0.2f, 0.2f}, {0, -0.02f, 0}, 12, {}, {}},
    {Chest, 0, RagdollBone::Box, {0.36f, 0.34f, 0.22f}, {0, 0.08f, 0}, 12, {-25, -30, -20}, {35, 30, 20}},
    {Head, 1, RagdollBone::Ball, {0.11f, 0, 0}, {0, 0.1f, 0.01f}, 4, {-40, -60, -30}, {40, 60, 30}},
    {UpperArmL, 1, RagdollBone::Capsule, {0.05f, 0.3f, 0}, {0, -0.14f, 0}, 2, {-120, -60, -90}, {60, 60, 30}},
    {ForearmL, 3, RagdollBone::Capsule, {0.045f, 0.34f, 0}, {0, -0.16f, 0}, 1.5f, {-130, 0, 0}, {0, 0, 0}},
    {UpperArmR, 1, RagdollBone::Capsule, {0.05f, 0.3f, 0}, {0, -0.14f, 0}, 2, {-120, -60, -30}, {60, 60, 90}},
    {ForearmR, 5, RagdollBone::Capsule, {0.045f, 0.34f, 0}, {0, -0.16f, 0}, 1.5f, {-130, 0, 0}, {0, 0, 0}},
    {ThighL, 0, RagdollBone::Capsule, {0.075f, 0.44f, 0}, {0, -0.21f, 0}, 7, {-100, -30, -40}, {30, 30, 15}},
    {ShinL, 7, RagdollBone::Capsule, {0.06f, 0.48f, 0}, {0, -0.22f, 0.02f}, 4, {0, 0, 0}, {130, 0, 0}},
    {ThighR, 0, RagdollBone::Capsule, {0.075f, 0.44f, 0}, {0, -0.21f, 0}, 7, {-100, -30, -15}, {30, 30, 40}},
    {ShinR, 9, RagdollBone::Capsule, {0.06f, 0.48f, 0}, {0, -0.22f, 0.02f}, 4, {0, 0, 0}, {130, 0, 0}},
}};

/// Bodies and joints on the bones: kinematic, without colliders, until the handler lets them fall.
std::vector<Handle<RigidBody>> AddRagdoll(const std::vector<Handle<SceneObject>>& bones) {
    std::vector<Handle<RigidBody>> parts;
    for (const RagdollBone& part : RagdollBones) {
        SceneObject& bone = *bones.at(static_cast<size_t>(part.Bone));
        Collider* collider = nullptr;
        switch (part.Shape) {
        case RagdollBone::Box: collider = &bone.Add<BoxCollider>(part.Size, part.Center); break;
        case RagdollBone::Ball: collider = &bone.Add<SphereCollider>(part.Size.x, part.Center); break;
        case RagdollBone::Capsule: collider = &bone.Add<CapsuleCollider>(part.Size.x, part.Size.y, part.Center); break;
        }
        // The collider and the body stay passive while the animation drives the bones; gravity is
        // off for the same reason.
        collider->SetEnabled(false);
        auto& body = bone.Add<RigidBody>();
        body.Mass = part.Mass;
        body.Drag = 0.05f;
        body.AngularDrag = 0.3f;
        body.Friction = 0.8f;
        body.SetKinematic(true);
        body.UseGravity = false;
        if (part.Parent >= 0) {
            auto& joint = bone.Add<Joint>();
            joint.ConnectedBody = parts.at(static_cast<size_t>(part.Parent));
            joint.MinAngles = part.MinAngles;
            joint.MaxAngles = part.MaxAngles;
        }
        // Added for each row in turn, so that a body's index here equals its row in RagdollBones,
        // which Parent relies on.
        parts.emplace_back(body);
    }
    return parts;
}

} // namespace

std::vector<IKPointPreset> AddLeftHandPresets(SceneObject& holder) {
    SceneObject& folder = holder.AddChild("LeftHandPresets");
    std::vector<IKPointPreset> presets;
    // The poses are in the gun's own space, and the child's name and the preset's id are both the
    // weapon id.
    for (const auto& [id, pose] : LeftHandPoses()) {
        SceneObject& point = folder.AddChild(id);
        point.SetLocalPosition(pose.Position);
        point.SetLocalRotation(pose.Rotation);
        presets.push_back({.weaponDefId = id, .LeftHandPointPreset = point});
    }
    return presets;
}

CharacterRig BuildCharacterRig(SceneObject& root, std::string_view teamTag, std::string_view outfit,
                               std::string_view set) {
    const std::vector<Handle<SceneObject>> bones = BuildCharacter(root, teamTag, outfit);
    const auto bone = [&](CharacterBone which) { return bones.at(static_cast<size_t>(which)); };
    SceneObject& chest = *bone(CharacterBone::Chest);
    const Hold hold = HoldOf(set);
    // The aim object hangs from the chest, which the hold turns to the right, so the opposite turn
    // brings offset and weapon back to the body's facing. With the rifle's 32 degrees the aim is
    // turned by -32, and the barrel points ahead again.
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
    hands.SetPresets(AddLeftHandPresets(root));
    hands.RightArm = {
        bone(CharacterBone::UpperArmR), bone(CharacterBone::ForearmR), bone(CharacterBone::HandR), {-1, 0, 0}};
    root.Add<PlayerFootstepEvents>().Listen(animator);
    auto& skin = root.Add<CharacterSkinCustomizer>();
    // These tags are the names BuildCharacter gives the three skinned parts. FindChild's result is
    // used unchecked, so the names must stay the same in both places.
    for (const char* tag : {"head", "torso", "legs"}) {
        skin._characterParts.push_back({tag, root.FindChild(tag)->GetComponent<SkinnedMeshRenderer>()});
    }
    auto& model = root.Add<PlayerModelHandler>();
    model._animator = animator;
    model._ragdollParts = AddRagdoll(bones);
    for (const char* tag : {"head", "torso", "legs"}) {
        model.renderers.push_back(root.FindChild(tag)->GetComponent<SkinnedMeshRenderer>());
    }
    // Comes after the animator, the ragdoll bodies and the renderers have been handed over.
    model.Prepare();
    return {animator, hands, weapon, inHand, bone(CharacterBone::Head)};
}

void HoldWeapon(const CharacterRig& rig, std::string_view modelPath) {
    // A copy of the list, since destroying a child may change the holder's own list during the
    // loop.
    const std::vector<SceneObject*> old(rig.Weapon->Children().begin(), rig.Weapon->Children().end());
    for (SceneObject* child : old) {
        Destroy(*child);
    }
    rig.Hands->View = {};
    // With no slash, rfind gives npos, and adding 1 wraps to 0, so the whole path counts as the
    // item id. A path ending in "/weapon_p250_tiger" gives "weapon_p250".
    rig.Hands->WeaponDefId = WeaponIdOfItem(modelPath.substr(modelPath.rfind('/') + 1));
    const Template build = Resources::FindTemplate(modelPath);
    // An unknown path leaves the holder empty and the view cleared, though the weapon id is
    // already set.
    if (!build) {
        return;
    }
    SceneObject& model = Instantiate(build, rig.Weapon.Get());
    if (!rig.InHand) {
        rig.Hands->View = model.GetComponent<WeaponView>();
    }
}

} // namespace kovar
