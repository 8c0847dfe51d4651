#include "engine/net/entity.h"
#include "engine/net/network.h"
#include "engine/physics/collider.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/player/tutorial_player_object.h"
#include "match/gameplay/player/tutorial_player_object_registry.h"
#include "match/gameplay/round/round_mode.h"
#include "match/gameplay/weapons/player_damage_controller.h"
#include "match/net/global_events.h"
#include "match/net/match_schema.h"
#include "match/net/match_states.h"
#include "match/net/net_scenes.h"
#include "match/net/net_templates.h"
#include "match/net/player_state.h"
#include "support/child_process.h"
#include "support/free_port.h"
#include "support/match_fixture.h"
#include "support/udp_relay.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

/// The server here; the attacker a program of its own, over a link of 100 ms and 10% loss; the defender the host's
/// own player, strafing to and fro.
TEST(WeaponsBetweenProcesses, ShotsHitAsShownStopAtAWallAndWeaponsAgree) {
    TestEngine server;
    MatchFixture::SetUpEngine();
    const std::uint16_t port = FreePort();
    net::Network& network = On(server);
    network.StartServer(MatchSchema(), net::Endpoint::Loopback(port), {.TimeoutSeconds = 30});
    network.LoadScene(NetScenes::TestShooting);
    server.RunFrames(2);
    net::Entity& bob = *TutorialPlayerObjectRegistry::CreateServerPlayer(1, false)->Entity();
    auto bobsInput = std::make_shared<IInput>();
    bob.GetComponent<PlayerInputController>()->Input = bobsInput;

    const UdpRelay relay(port, {.Latency = 0.1, .Loss = 0.1f});
    ChildProcess client("weapons_client", {std::to_string(relay.Port())});
    const auto reached = [&](std::string_view stage) {
        return server.RunInRealTimeUntil([&] { return client.Output().find(stage) != std::string::npos; }, 60);
    };
    ASSERT_TRUE(reached("joined")) << client.Output();
    // The battle, in which both may walk and shoot, begins once she has joined: one who joins in it waits for the
    // next round.
    network.Instantiate(NetTemplates::GameModeBombDefuse).State<IGameModeBombDefuse>().Mode =
        static_cast<int>(RoundMode::Battle);

    Handle<net::Entity> alice;
    for (const Handle<net::Entity>& entity : network.Entities()) {
        if (entity->GetTemplateId() == NetTemplates::TutorialPlayer && entity->Controller()) {
            alice = entity;
        }
    }
    ASSERT_TRUE(alice);
    const auto place = [&](const net::Entity& player, Vec3 position, float yaw) {
        auto respawn = RespawnSignal::Create();
        respawn.PlayerId = player.Id();
        respawn.RespawnPosition = position;
        respawn.RespawnRotation = yaw;
        respawn.ResetWeapons = true;
        respawn.Team = player.State<ITutorialPlayerState>().Team.Get();
        respawn.Send();
    };
    place(*alice, {0, 0, 0}, 0);
    place(bob, {0, 0, 6}, 180);
    bob.GetComponent<PlayerInputController>()->SetYaw(180);

    PlayerDamageController& bobsHealth = *PlayerAccessPoint::Of(bob)->PlayerDamageController;
    int hits = 0;
    bobsHealth.onDamageSpotted.Subscribe(&bobsHealth, [&](int) { ++hits; });
    bobsInput->Horizontal = 1;
    // Scoped, he walks at half speed. Where a lost snapshot leaves the drawn pose to glide on for a moment, he then
    // strays from it by less than his hitbox's width even on a loaded machine.
    bobsInput->IsSniping = true;
    float leftmost = 0;
    float rightmost = 0;
    const auto strafe = [&](std::string_view stage) {
        return server.RunInRealTimeUntil(
            [&] {
                // He faces -z, so his right is -x.
                const float x = bob.Object().Position().x;
                bobsInput->Horizontal = x > 1.5f ? 1 : x < -1.5f ? -1 : bobsInput->Horizontal;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
                return client.Output().find(stage) != std::string::npos;
            },
            60);
    };
    ASSERT_TRUE(strafe("armed")) << client.Output();
    ASSERT_TRUE(strafe("wall")) << client.Output();
    EXPECT_EQ(hits, 3) << "each shot at him as he was shown hit";
    EXPECT_GT(rightmost - leftmost, 2) << "he was on the move";
    hits = 0;
    Instantiate([](SceneObject& wall) {
        wall.SetLocalPosition({0, 1.5f, 3});
        wall.Add<BoxCollider>(Vec3(8, 3, 0.3f));
    });
    ASSERT_TRUE(strafe("shot")) << client.Output();
    EXPECT_EQ(hits, 0) << "the wall stopped them";
    bobsHealth.onDamageSpotted.Unsubscribe(&bobsHealth);

    ASSERT_TRUE(strafe("weapons")) << client.Output();
    const ITutorialPlayerState& state = alice->State<ITutorialPlayerState>();
    const std::string servers =
        fmt::format("weapons index={} secondary={} ammo={} primary={} grenade={}", state.WeaponIndex.Get(),
                    state.SecondaryWeapon.ItemId.Get(), state.SecondaryWeapon.AmmoInClip.Get(),
                    state.PrimaryWeapon.ItemId.Get(), state.GrenadeId.Get());
    EXPECT_NE(client.Output().find(servers), std::string::npos) << servers << "\n" << client.Output();
    EXPECT_EQ(state.SecondaryWeapon.AmmoInClip.Get(), 13) << "a full clip after the reload";
    EXPECT_EQ(state.GrenadeId.Get(), 0) << "the grenade was thrown";

    EXPECT_TRUE(server.RunInRealTimeUntil([&] { return !client.IsRunning(); }, 30));
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    TutorialPlayerObjectRegistry::CleanRegistry();
}

} // namespace
} // namespace kovar
