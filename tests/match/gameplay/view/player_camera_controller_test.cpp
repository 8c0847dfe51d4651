#include "engine/net/entity.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "foundation/injection/container.h"
#include "match/gameplay/view/player_camera_controller.h"
#include "match/gameplay/view/player_cameras.h"
#include "match/net/entity_events.h"
#include "sharedlogic/commands.h"
#include "sharedlogic/core/shared_logic_default.h"
#include "support/armed_match.h"
#include "support/match_fixture.h"
#include "support/test_profile.h"
#include "ui/match/hud_data.h"

#include <gtest/gtest.h>

#include <set>

namespace kovar {
namespace {

// The camera exists only where the player is controlled: not on the server for a client's player, and never for a
// bot, which the server controls.
TEST(PlayerCameraControllerTest, OnlyTheControllingPeerOfAPlayerHasHisCamera) {
    MatchFixture match;
    MatchPlayer& alice = match.JoinClient(0);
    MatchPlayer& bot = match.AddBot(1);
    match.World.RunSeconds(0.5);

    const auto controller = [](Engine& peer, net::NetworkId id) {
        return MatchFixture::EntityOn(peer, id).Object().GetComponent<PlayerCameraController>();
    };
    const auto own = controller(*alice.Peer, alice.Id);
    ASSERT_TRUE(own);
    ASSERT_TRUE(own->_playerCamera);
    EXPECT_EQ(own->_playerCamera->CameraData(),
              MatchFixture::EntityOn(*alice.Peer, alice.Id).Object().GetComponent<PlayerCameraData>().Get());
    EXPECT_FALSE(controller(match.Server, alice.Id)->_playerCamera);
    EXPECT_FALSE(controller(match.Server, bot.Id));
    EXPECT_TRUE(MatchFixture::EntityOn(match.Server, bot.Id).Object().GetComponent<PlayerCameraData>());

    // It follows: behind the player and above his feet.
    match.World.RunSeconds(0.5);
    const Vec3 player = MatchFixture::PositionOn(*alice.Peer, alice);
    const Vec3 camera = own->_playerCamera->Object().Position();
    EXPECT_NEAR(glm::distance(Vec2(player.x, player.z), Vec2(camera.x, camera.z)), 3, 0.6f);
    EXPECT_GT(camera.y, player.y + 1);
}

// The camera that follows a player kicks at his shots and settles again; his camera data knows his models and has
// killer cameras that see him.
TEST(PlayerCameraControllerTest, TheCameraKicksAtAShotAndTheDataKnowsTheModels) {
    ArmedMatch armed;
    MatchFixture& match = armed.Match;
    MatchPlayer& alice = armed.Alice;
    SceneObject& root = MatchFixture::EntityOn(*alice.Peer, alice.Id).Object();
    const auto camera = root.GetComponent<PlayerCameraController>()->_playerCamera;
    ASSERT_TRUE(camera && camera->cameraWiggler());
    SceneObject& shaken = camera->_camera->Object();
    auto& data = *root.GetComponent<PlayerCameraData>();
    const auto meshes = data.Meshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(static_cast<bool>(meshes[i]), i != 4) << i << ": only the primary slot is empty";
    }
    EXPECT_TRUE(data.HeadBone());
    EXPECT_TRUE(data.PrefferedKillerCamera());
    EXPECT_EQ(std::ranges::count_if(data.killerCamerasStates, [](const auto& state) { return !state.viewIsBlocked; }),
              static_cast<long>(data.killerCamerasStates.size()))
        << "nothing stands around the player at his spawn";

    ArmedMatch::Kit(*alice.Peer, alice).onActiveWeaponFire.Raise();
    match.World.RunSeconds(0.03);
    EXPECT_GT(glm::length(shaken.LocalPosition()), 0.002f);
    EXPECT_GT(glm::degrees(glm::angle(shaken.LocalRotation())), 0.1f);
    match.World.RunSeconds(0.5);
    EXPECT_LT(glm::length(shaken.LocalPosition()), 1e-4f);

    // Through the scope the camera sits at the gun's fire source, and her own figure and guns are hidden.
    alice.Peer->MakeCurrent();
    ContainerHolder::Container().Resolve<HUDData>()->IsSniping = true;
    match.World.RunSeconds(0.3);
    EXPECT_TRUE(data.IsInSnipeMode());
    EXPECT_LT(glm::distance(shaken.Position(), data.FireSourcePoint()), 0.05f);
    for (const Handle<SceneObject>& mesh : data.Meshes()) {
        EXPECT_TRUE(!mesh || !mesh->IsActiveSelf());
    }
    alice.Peer->MakeCurrent();
    ContainerHolder::Container().Resolve<HUDData>()->IsSniping = false;
    match.World.RunSeconds(0.3);
    EXPECT_FALSE(data.IsInSnipeMode());
    EXPECT_TRUE(data.HeadMesh()->IsActiveSelf() && meshes[1]->IsActiveSelf());
}

// Every peer dresses every player in his team's outfit: the attackers' differs from the defenders'.
TEST(PlayerCharacterTest, EachPeerDressesEachPlayerForHisTeam) {
    MatchFixture match;
    MatchPlayer& attacker = match.JoinClient(0);
    MatchPlayer& defender = match.AddBot(1);
    match.World.RunSeconds(0.5);
    const auto head = [](Engine& peer, net::NetworkId id) {
        const SceneObject& root = MatchFixture::EntityOn(peer, id).Object();
        return root.FindChild("Visual/Character/head")->GetComponent<SkinnedMeshRenderer>()->SharedMesh;
    };
    const auto itemMesh = [](std::string_view path) {
        SceneObject& item = Instantiate(Resources::FindTemplate(path));
        auto mesh = item.GetComponent<SkinnedMeshRenderer>()->SharedMesh;
        Destroy(item);
        return mesh;
    };
    for (Engine* peer : {static_cast<Engine*>(attacker.Peer), static_cast<Engine*>(&match.Server)}) {
        EXPECT_EQ(head(*peer, attacker.Id), itemMesh("Items/Skins/t/head/t_head_drifter"));
        EXPECT_EQ(head(*peer, defender.Id), itemMesh("Items/Skins/ct/head/ct_head_patrol"));
    }
}

// The skin that the user has equipped for his team dresses his player on every peer from his spawn on: his client
// announces it, the server puts it into the state.
TEST(PlayerCharacterTest, TheUsersEquippedSkinDressesHisPlayerEverywhere) {
    TestProfile profile;
    profile.Run(S::CollectionModule_EquipItem{"t_head_nomad", "t"});
    MatchFixture match;
    match.BeforeTeamChoice = [&](TestEngine&) {
        profile.Logic->RegisterModulesInContainer(ContainerHolder::Container());
    };
    MatchPlayer& alice = match.JoinClient(0);
    match.BeforeTeamChoice = nullptr;
    MatchPlayer& bob = match.JoinClient(1);
    match.World.RunSeconds(0.5);
    const auto& skin = match.StateOn(match.Server, alice.Id).CharacterSkin;
    const std::set<int> items{skin.ItemId0.Get(), skin.ItemId1.Get(), skin.ItemId2.Get()};
    EXPECT_TRUE(items.contains(303)) << "t_head_nomad";
    const auto head = [&](Engine& peer) {
        const SceneObject& root = MatchFixture::EntityOn(peer, alice.Id).Object();
        return root.FindChild("Visual/Character/head")->GetComponent<SkinnedMeshRenderer>()->SharedMesh;
    };
    SceneObject& item = Instantiate(Resources::FindTemplate("Items/Skins/t/head/t_head_nomad"));
    const auto nomad = item.GetComponent<SkinnedMeshRenderer>()->SharedMesh;
    Destroy(item);
    EXPECT_EQ(head(*bob.Peer), nomad);
    EXPECT_EQ(head(*alice.Peer), nomad);

    // Nobody else may dress her: an announcement from Bob's peer is not taken.
    On(*bob.Peer);
    auto forged =
        SetPlayerCharacterSkin::Create(MatchFixture::EntityOn(*bob.Peer, alice.Id), net::EntityTargets::OnlyOwner);
    forged.ItemId0 = 302;
    forged.Send();
    match.World.RunSeconds(0.3);
    EXPECT_NE(match.StateOn(match.Server, alice.Id).CharacterSkin.ItemId0.Get(), 302);
}

} // namespace
} // namespace kovar
