/*
 * Builds characters, moves them by animation or physics, and measures where their bones end up.
 * The clips are first checked as plain data. The fixture's tests then build a rig, give it a
 * weapon, set animator parameters and call Advance, after which the hands' targets and the arms'
 * ends are compared with points on the weapon. The ragdoll test runs the whole engine instead,
 * since a fall needs physics steps, and hands the bones from the animator to the rigid bodies and
 * back. Parameters and presets show their effect only after the next Advance, so each check
 * follows one.
 */
#include "content/models/character_clips.h"
#include "content/models/character_models.h"
#include "content/models/character_rig.h"
#include "content/models/skeleton.h"
#include "content/models/weapon_models.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "match/gameplay/view/character_ik_controller.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "sharedlogic/definitions/weapon_def.h"
#include "support/shipped_definitions.h"
#include "support/windowed_engine.h"

#include <gtest/gtest.h>

#include <set>

namespace kovar {
namespace {

// A static, so that the address kept in a PlayerHit stays valid; a pointer to a temporary would
// dangle once the statement ended.
const WeaponDef& DummyWeapon() {
    static const WeaponDef weapon;
    return weapon;
}

// Blended clips must run in step, loops must close, and the feet and landings must raise their sounds' events.
TEST(CharacterClips, EverySetHasEveryClipAndTheLoopsMatch) {
    for (const std::string_view set : CharacterAnimationSetNames) {
        SCOPED_TRACE(set);
        for (const std::string_view name : CharacterClipNames) {
            SCOPED_TRACE(name);
            const SharedClip clip = CharacterClip(set, name);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->Name(), name);
            std::set<std::string> targets;
            for (const ClipTrack& track : clip->Tracks()) {
                // A set, because several tracks may drive the same target; the check below counts
                // driven targets, not tracks.
                targets.insert(track.Target);
                if (clip->Loops()) {
                    // Compared exactly: a loop jumps from its last key to its first, so any
                    // difference would show as a jerk once per round.
                    EXPECT_EQ(track.Keys.front().Value, track.Keys.back().Value) << track.Target;
                }
            }
            EXPECT_EQ(targets.size(), CharacterBoneCount + 1) << "every bone and the weapon's holder";
            // The kind of clip is read from its name. A new clip with "Run" or "Walk" in its name
            // must therefore loop, have the common length and raise two footsteps.
            const bool stepping = std::string_view(name).find("Run") != std::string_view::npos ||
                                  std::string_view(name).find("Walk") != std::string_view::npos;
            if (stepping) {
                EXPECT_TRUE(clip->Loops());
                // The reference clip has the same name in every set, so strides are compared
                // within their own set and two sets may differ in length.
                EXPECT_FLOAT_EQ(clip->Length(), CharacterClip(set, "Rifle_RunFwdLoop")->Length());
                int steps = 0;
                for (const ClipEvent& event : clip->Events()) {
                    steps += event.Name == "OnFootStep" ? 1 : 0;
                }
                EXPECT_EQ(steps, 2);
            }
        }
        const SharedClip land = CharacterClip(set, "Rifle_Jump_Platformer_Predict_Land");
        EXPECT_TRUE(std::ranges::any_of(land->Events(), [](const ClipEvent& e) { return e.Name == "OnJumpLand"; }));
    }
    for (const std::string_view name : CharacterPoseClipNames) {
        EXPECT_TRUE(CharacterClip("Rifle", name)) << name;
    }
    // An unknown name gives an empty clip, so a misspelt name shows up as a failed check on the
    // result.
    EXPECT_FALSE(CharacterClip("Rifle", "Moonwalk"));
}

class CharacterMotion : public testing::Test {
protected:
    // The engine is a member, so it already exists when this body registers the models. GoogleTest
    // makes a new fixture for each test, which gives each one its own engine.
    CharacterMotion() { RegisterWeaponModels(); }

    /// The lowest point of either sole, from the feet's bones and the boot's depth below the ankle.
    static float LowestAnkle(const CharacterRig& rig) {
        const SceneObject& root = rig.Animator->Object();
        // Starts above any foot, so the first one always replaces it. The result is the world
        // height of the lower foot bone, and the callers' limits are therefore heights of an
        // ankle, not of a sole.
        float lowest = 10;
        for (const char* foot : {"Hips/ThighL/ShinL/FootL", "Hips/ThighR/ShinR/FootR"}) {
            lowest = std::min(lowest, root.FindChild(foot)->Position().y);
        }
        return lowest;
    }

    WindowedEngine _engine{64, 64};
};

// Standing, running and crouching the ankles stay at their height above the ground within a few centimetres, and
// the hands stay on the grip and the hand-guard; planting frees the left hand.
TEST_F(CharacterMotion, FeetStayOnTheGroundAndHandsOnTheGun) {
    struct Case {
        const char* Weapon;
        const char* Set;
        float MoveZ;
        bool Crouch;
    };
    for (const Case& move :
         {Case{"weapon_clinker_standard", "Rifle", 0, false}, Case{"weapon_clinker_standard", "Rifle", 1, false},
          Case{"weapon_midge_tiger", "Rifle", 0, true}, Case{"weapon_p250_standard", "Pistol", -1, false}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", move.Weapon, move.MoveZ, move.Crouch));
        SceneObject& root = SceneObject::Create("Character");
        const CharacterRig rig = BuildCharacterRig(root, "ct", {}, move.Set);
        HoldWeapon(rig, WeaponModelPath(move.Weapon));
        ASSERT_TRUE(rig.Hands->View);
        rig.Animator->SetFloat("MoveZ", move.MoveZ);
        rig.Animator->SetBool("Crouch", move.Crouch);
        float lowest = 10;
        float highest = -10;
        // Sixty steps of 1/30 s make two seconds. The first 15, half a second, are skipped, which
        // leaves 45 frames or 1.5 s to measure.
        for (int frame = 0; frame < 60; ++frame) {
            rig.Animator->Advance(1 / 30.f);
            if (frame < 15) {
                continue; // fading into the state
            }
            const float ankle = LowestAnkle(rig);
            lowest = std::min(lowest, ankle);
            highest = std::max(highest, ankle);
            const WeaponView& view = *rig.Hands->View;
            // The arms' end bones are compared with points on the held model in world space, so
            // the limits are distances in the scene: 8 cm for the right hand, 10 cm for the left.
            EXPECT_LT(glm::distance(rig.Hands->RightArm.End->Position(), view._pointHandR->Position()), 0.08f);
            EXPECT_LT(glm::distance(rig.Animator->LeftArm.End->Position(), view._pointHandL->Position()), 0.1f);
            // The expectations above don't stop the test, so this ends it at the first bad frame
            // instead of repeating the message for up to 45. It also sees failures from earlier
            // cases.
            ASSERT_FALSE(HasFailure());
        }
        // The lowest value over all measured frames must lie between the two limits: no frame may
        // go below 0.06, and at least one must come under 0.11.
        EXPECT_GT(lowest, 0.06f) << "a foot sinks";
        EXPECT_LT(lowest, 0.11f) << "both feet float";
        // Both values follow the lower ankle, which may rise and fall in a stride, so the spread
        // is limited only at rest. Heights from 0.07 to 0.09 pass, from 0.07 to 0.11 they fail.
        if (move.MoveZ == 0) {
            EXPECT_LT(highest - lowest, 0.03f) << "a foot slides up or down while standing";
        }
        Destroy(root);
    }

    SceneObject& root = SceneObject::Create("Character");
    const CharacterRig rig = BuildCharacterRig(root, "t");
    HoldWeapon(rig, WeaponModelPath("weapon_sorrel_standard"));
    rig.Animator->SetBool("Planting", true);
    // Half a second, as long as the loop above allows for fading. The hands then report the
    // exception and drop their target; clearing the parameter brings it back without holding the
    // weapon again.
    rig.Animator->Advance(0.5f);
    EXPECT_TRUE(rig.Hands->AnimationExeption());
    EXPECT_FALSE(rig.Hands->handTarget);
    rig.Animator->SetBool("Planting", false);
    rig.Animator->Advance(0.5f);
    EXPECT_TRUE(rig.Hands->handTarget);

    // The hand takes the pose of the weapon's preset, whatever the model says; a weapon without one leaves it free.
    const IKPointPreset* preset = rig.Hands->FindPreset("weapon_sorrel");
    // Presets go by the weapon's id, here without the "_standard" of the item whose model is held.
    ASSERT_TRUE(preset);
    // The point moves 5 cm after the weapon was taken in hand, so the equality below holds only if
    // Advance follows the preset and not a position copied earlier.
    preset->LeftHandPointPreset->SetLocalPosition(preset->LeftHandPointPreset->LocalPosition() + Vec3(0, 0, 0.05f));
    rig.Animator->Advance(0.1f);
    EXPECT_EQ(rig.Hands->handTarget->LocalPosition(), preset->LeftHandPointPreset->LocalPosition());
    EXPECT_LT(glm::distance(rig.Animator->LeftArm.End->Position(), rig.Hands->handTarget->Position()), 0.1f);
    rig.Hands->SetPresets({});
    rig.Animator->Advance(0.1f);
    EXPECT_FALSE(rig.Hands->handTarget);
}

// Every gun of the balance has a left-hand preset, and a preset for a weapon replaces an earlier one.
TEST_F(CharacterMotion, EveryGunHasALeftHandPreset) {
    SceneObject& root = SceneObject::Create("Character");
    const CharacterRig rig = BuildCharacterRig(root, "ct");
    const std::shared_ptr<Definitions> defs = ShippedDefinitions();
    for (const WeaponDef& weapon : *defs->WeaponDefs) {
        // Whatever lacks "grenade" in its id counts as a gun here, so a new weapon of another kind
        // needs a preset too or fails this test.
        if (weapon.Id.find("grenade") == std::string::npos) {
            EXPECT_TRUE(rig.Hands->FindPreset(weapon.Id)) << weapon.Id;
        }
    }
    // A child of the character, so destroying the root removes it as well.
    SceneObject& other = root.AddChild("Other");
    std::vector<IKPointPreset> presets = rig.Hands->presets;
    // Appended behind the existing entry for the same weapon, so the later of the two must win.
    presets.push_back({.weaponDefId = "weapon_p250", .LeftHandPointPreset = other});
    rig.Hands->SetPresets(presets);
    EXPECT_EQ(rig.Hands->FindPreset("weapon_p250")->LeftHandPointPreset.Get(), &other);
    Destroy(root);
}

} // namespace
} // namespace kovar

namespace kovar {
namespace {

// At death the body falls onto the ground, pushed by the shot, and lies on it without sinking through; at
// respawn the animator has it again.
TEST(CharacterRagdoll, FallsOnTheGroundAndStandsUpAgain) {
    WindowedEngine engine(64, 64);
    SceneObject& ground = SceneObject::Create("Ground");
    // One metre thick and centred at -0.5, so its top lies at y = 0 and the heights below are
    // heights above the ground.
    ground.Add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
    SceneObject& root = SceneObject::Create("Character");
    const CharacterRig rig = BuildCharacterRig(root, "ct");
    auto handler = root.GetComponent<PlayerModelHandler>();
    ASSERT_TRUE(handler);
    engine.RunSeconds(0.2);
    // The shot travels along +z and strikes at chest height from just behind the origin, which
    // pushes the body sideways as it falls.
    const PlayerHit hit{.Direction = {0, 0, 1}, .Position = {0, 1.3f, -0.1f}, .WeaponDef = &DummyWeapon()};
    handler->EnableRagdoll(hit);
    EXPECT_FALSE(rig.Animator->IsEnabled());
    engine.RunSeconds(3);
    const Vec3 hips = root.FindChild("Hips")->Position();
    EXPECT_LT(hips.y, 0.45f) << "still standing";
    // Only the horizontal distance counts, not its direction: hips at x = 0.06, z = 0.09 have
    // moved about 0.108 and pass.
    EXPECT_GT(glm::length(Vec2(hips.x, hips.z)), 0.1f) << "fell straight down";
    for (const Handle<RigidBody>& part : handler->_ragdollParts) {
        EXPECT_GT(part->Object().Position().y, -0.05f) << part->Object().Name() << " sank through the ground";
        EXPECT_LT(part->Object().Position().y, 0.6f) << part->Object().Name() << " hangs in the air";
    }
    handler->DisableRagdoll();
    EXPECT_TRUE(rig.Animator->IsEnabled());
    for (const Handle<RigidBody>& part : handler->_ragdollParts) {
        // Gravity and contacts don't move kinematic bodies, so they can't pull the bones away from
        // the animator's pose.
        EXPECT_TRUE(part->IsKinematic());
    }
    rig.Animator->Advance(0.1f);
    // A single Advance must lift the hips from below 0.45 back to standing height.
    EXPECT_NEAR(root.FindChild("Hips")->Position().y, 0.98f, 0.05f);
}

} // namespace
} // namespace kovar
