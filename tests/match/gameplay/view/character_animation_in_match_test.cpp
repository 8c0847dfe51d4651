#include "content/models/character_clips.h"
#include "engine/animation/animator.h"
#include "engine/net/entity.h"
#include "engine/physics/rigid_body.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/view/character_animation_set.h"
#include "match/gameplay/view/player_model_handler.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/net/player_state.h"
#include "support/armed_match.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

class CharacterAnimationInMatch : public testing::Test, public ArmedMatch {
protected:
    static PlayerModelHandler& ModelOn(Engine& peer, const MatchPlayer& player) {
        return *PlayerAccessPoint::Of(EntityOn(peer, player))->PlayerModelHandler;
    }
    static bool Reloading(Engine& peer, const MatchPlayer& player) {
        On(peer);
        return ModelOn(peer, player).GetAnimator()->GetBool("Reloading");
    }
    /// The clip that Alice's animator plays for that clip of its controller.
    static SharedClip PlayedFor(Engine& peer, const MatchPlayer& player, std::string_view clip) {
        On(peer);
        return EntityOn(peer, player).GetComponent<CharacterAnimationSet>()->ClipOverrides().Get(clip);
    }
    /// The animator is off and every bone falls freely.
    static bool Ragdoll(Engine& peer, const MatchPlayer& player) {
        On(peer);
        const PlayerModelHandler& model = ModelOn(peer, player);
        bool falling = !model._ragdollParts.empty();
        for (const Handle<RigidBody>& part : model._ragdollParts) {
            falling = falling && !part->IsKinematic() && part->UseGravity;
        }
        EXPECT_EQ(falling, !model.GetAnimator()->IsEnabled());
        return falling;
    }
};

TEST_F(CharacterAnimationInMatch, AReloadPlaysEverywhereAndTheDeadFallAsARagdollUntilTheRespawn) {
    // Each peer's model moves as the weapon in hand does: the pistol's set now.
    for (TestEngine* peer : Peers()) {
        for (const std::string_view clip : {"Rifle_Reload_2", "EquipRifle", "Rifle_Idle"}) {
            EXPECT_EQ(PlayedFor(*peer, Alice, clip), CharacterClip("Pistol", clip)) << clip;
        }
    }

    // A reload shows on Alice's own client, on the server and on Bob's, and ends with the reload.
    ASSERT_EQ(ShootAtBob(2), 2);
    Match.World.RunSeconds(0.5);
    for (TestEngine* peer : Peers()) {
        EXPECT_FALSE(Reloading(*peer, Alice));
    }
    Alice.Input->Reload = true;
    Match.World.RunSeconds(0.3);
    Alice.Input->Reload = false;
    for (TestEngine* peer : Peers()) {
        EXPECT_TRUE(Reloading(*peer, Alice));
    }
    Match.World.RunSeconds(3);
    for (TestEngine* peer : Peers()) {
        EXPECT_FALSE(Reloading(*peer, Alice));
        EXPECT_FALSE(Ragdoll(*peer, Bob));
    }

    // Bob dies: his model falls on every peer, and stands up animated again at the respawn.
    On(Match.Server);
    PlayerDamageController& damage = *PlayerAccessPoint::Of(EntityOn(Match.Server, Bob))->PlayerDamageController;
    bool killed = false;
    damage.ApplyDamage(255, killed, &EntityOn(Match.Server, Alice), 1, false);
    ASSERT_TRUE(killed);
    Match.World.RunSeconds(0.5);
    for (TestEngine* peer : Peers()) {
        EXPECT_TRUE(Ragdoll(*peer, Bob));
    }
    On(Match.Server);
    damage.Respawn(false);
    Match.World.RunSeconds(1);
    for (TestEngine* peer : Peers()) {
        EXPECT_FALSE(Ragdoll(*peer, Bob));
        EXPECT_FALSE(Match.StateOn(*peer, Bob.Id).Dead.Get());
    }

    // A rifle in hand brings the rifle's set everywhere. The owner and the controller both give it, as a purchase
    // does.
    for (TestEngine* peer : {&Match.Server, Alice.Peer}) {
        On(*peer);
        ASSERT_TRUE(Kit(*peer, Alice).SetWeapon(5, 41));
    }
    Match.World.RunSeconds(0.5);
    for (TestEngine* peer : Peers()) {
        EXPECT_EQ(PlayedFor(*peer, Alice, "Rifle_Reload_2"), CharacterClip("Rifle", "Rifle_Reload_2"));
    }
}

} // namespace
} // namespace kovar
