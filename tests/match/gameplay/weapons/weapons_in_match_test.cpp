#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/net/packet.h"
#include "engine/physics/collider.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/global_events.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "support/armed_match.h"
#include "support/test_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace kovar {
namespace {

class WeaponsInMatch : public testing::TestWithParam<LinkConditions>, public ArmedMatch {
protected:
    WeaponsInMatch() : ArmedMatch(GetParam()) {}
};

TEST_P(WeaponsInMatch, AShotAtAStrafingEnemyAsShownHitsAndAWallStopsIt) {
    // Bob strafes to and fro.
    Bob.Input->Horizontal = 1;
    Match.World.RunSeconds(0.3);
    const float start = Match.PositionOn(Match.Server, Bob).x;
    // Bob's client replays Alice's shots from her replicated trigger, at the pistol's cadence.
    On(*Bob.Peer);
    PlayerWeaponSlot& shownPistol = *Kit(*Bob.Peer, Alice).secondaryWeapon();
    int shown = 0;
    shownPistol.onFire.Subscribe(&shownPistol, [&](const TutorialPlayerCommand* command) {
        EXPECT_EQ(command, nullptr);
        ++shown;
    });
    EXPECT_EQ(ShootAtBob(3), 3) << "every shot hits";
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, 4);
    EXPECT_GT(std::abs(Match.PositionOn(Match.Server, Bob).x - start), 2) << "he was on the move";
    const int hurt = Match.StateOn(Match.Server, Bob.Id).Health.Get();
    EXPECT_LE(hurt, 100 - 3 * 22);
    Bob.Input->Horizontal = -1;

    // A wall between them, on every peer.
    for (TestEngine* peer : {&Match.Server, &*Alice.Peer, &*Bob.Peer}) {
        On(*peer);
        Instantiate([](SceneObject& wall) {
            wall.SetLocalPosition({0, 1.5f, 3});
            wall.Add<BoxCollider>(Vec3(8, 3, 0.3f));
        });
    }
    EXPECT_EQ(ShootAtBob(2), 0);
    EXPECT_EQ(Match.StateOn(Match.Server, Bob.Id).Health.Get(), hurt);
    ExpectAliceAgreesEverywhere();
}

TEST_P(WeaponsInMatch, GrenadeAndClipAgreeOnBothSides) {
    On(*Alice.Peer);
    auto buy = BuyWeapon::Create();
    buy.PlayerNetworkId = Alice.Id;
    buy.WeaponId = WeaponDefHelper::GetWeaponIdNum("weapon_he_grenade");
    buy.ItemId = GrenadeSkin;
    buy.Send();
    ASSERT_TRUE(Match.World.RunUntil([&] { return Match.StateOn(Match.Server, Alice.Id).GrenadeId.Get() != 0; }));
    Match.World.RunSeconds(0.5);
    ExpectAliceAgreesEverywhere();

    Alice.Input->ThrowGrenade = true;
    ASSERT_TRUE(Match.World.RunUntil([&] { return Match.StateOn(Match.Server, Alice.Id).GrenadeId.Get() == 0; }));
    Alice.Input->ThrowGrenade = false;
    Match.World.RunSeconds(0.5);
    ExpectAliceAgreesEverywhere();

    // Three, because three critical hits in a row would kill him with the third: a fourth would find him dead.
    EXPECT_EQ(ShootAtBob(3), 3);
    Alice.Input->Reload = true;
    Match.World.RunSeconds(0.3);
    Alice.Input->Reload = false;
    Match.World.RunSeconds(2.5);
    EXPECT_EQ(Match.StateOn(Match.Server, Alice.Id).SecondaryWeapon.AmmoInClip.Get(), 13);
    ExpectAliceAgreesEverywhere();
}

TEST_P(WeaponsInMatch, AClipEmptiedAndRefilledUnderFireGivesTheSameShotsOnBothSides) {
    std::vector<int> predicted;
    std::vector<int> fired;
    std::vector<PlayerWeaponSlot*> pistols;
    for (auto [peer, frames] : {std::pair(Alice.Peer, &predicted), std::pair(&Match.Server, &fired)}) {
        On(*peer);
        PlayerWeaponSlot& pistol = *Kit(*peer, Alice).secondaryWeapon();
        pistol.onFire.Subscribe(&pistol, [frames](const TutorialPlayerCommand* command) {
            if (command) {
                frames->push_back(command->ServerFrame);
            }
        });
        pistols.push_back(&pistol);
    }
    // Away from Bob: thirteen rounds, the reload of 1.6 s, and more.
    PlayerInputController& aim = Match.ControllerOn(*Alice.Peer, Alice.Id);
    aim.SetYaw(aim.Yaw() + 180);
    Match.World.RunSeconds(0.3);
    Alice.Input->Fire = true;
    Match.World.RunSeconds(4.5);
    Alice.Input->Fire = false;
    Match.World.RunSeconds(1);
    for (PlayerWeaponSlot* pistol : pistols) {
        pistol->onFire.Unsubscribe(pistol);
    }
    EXPECT_GT(predicted.size(), 13) << "some after the reload";
    EXPECT_EQ(fired, predicted);
    ExpectAliceAgreesEverywhere();
}

/// The server's damage comes in an unreliable event, and a hit whose event is lost or overtaken is not heard: these
/// links neither lose nor reorder.
class HitSounds : public WeaponsInMatch {};

TEST_P(HitSounds, TheShooterHearsTheServersCriticalOrPlainHitOnEveryHit) {
    // The server heals Bob after each hit, which takes 22 or, when critical, 44 at six metres. Alice's client hears
    // "bhit_flesh-1" for the one and "headshot2" for the other, hit by hit in the same order.
    std::vector<int> dealt;
    const Subscription heal = Match.Server.On(FramePhase::EndOfFrame).Listen([&] {
        ITutorialPlayerState& bob = Match.StateOn(Match.Server, Bob.Id);
        if (bob.Health.Get() < 100) {
            dealt.push_back(100 - bob.Health.Get());
            bob.Health = 100;
        }
    });
    std::vector<int> heard;
    On(*Alice.Peer);
    const Subscription listen = Mixer::Current().Started.Listen([&](const detail::Voice& voice) {
        if (voice.Group->Name == "bhit_flesh-1" || voice.Group->Name == "headshot2") {
            heard.push_back(voice.Group->Name == "headshot2" ? 44 : 22);
        }
    });
    EXPECT_EQ(ShootAtBob(30), 30);
    Match.World.RunSeconds(1); // the last answers
    EXPECT_EQ(std::ranges::count(dealt, 22) + std::ranges::count(dealt, 44), 30) << "one hit a frame";
    EXPECT_GT(std::ranges::count(dealt, 44), 0);
    EXPECT_EQ(heard, dealt);
}

INSTANTIATE_TEST_SUITE_P(Links, WeaponsInMatch,
                         testing::Values(LinkConditions{}, LinkConditions{.Latency = 0.1, .Loss = 0.1f}));
INSTANTIATE_TEST_SUITE_P(Links, HitSounds, testing::Values(LinkConditions{}, LinkConditions{.Latency = 0.1}));

/// On each of a phone's links, an honest player walks, empties his pistol, which reloads by itself, switches to his
/// rifle and back, fires again and reloads by hand.
TEST(WeaponsOnABadLink, TheServerFiresWhatHeSawOnTheSameCommandsAndTheOthersSeeWholeReloadsAndEquips) {
    struct Case {
        const char* Name;
        LinkConditions Link;
        /// While he walks, the link to the server stalls for this long; or the link is lost both ways.
        double Stall = 0;
        double Outage = 0;
    };
    const std::vector<Case> cases{
        {"clean", {}},
        {"100 ms", {.Latency = 0.1}},
        {"150 ± 100 ms", {.Latency = 0.15, .Jitter = 0.1}},
        {"100 ± 80 ms and 5 % loss", {.Latency = 0.1, .Jitter = 0.08, .Loss = 0.05f}},
        {"10 % loss", {.Loss = 0.1f}},
        {"clumps of 2", {.Latency = 0.05, .ClumpSeconds = 2.0 / 30}},
        {"clumps of 3", {.Latency = 0.1, .Loss = 0.1f, .ClumpSeconds = 3.0 / 30}},
        {"a 1 s stall of the uplink", {.Latency = 0.05}, 1},
        {"a 4 s outage", {.Latency = 0.05}, 0, 4},
    };
    constexpr int Rifle = 7;
    constexpr int RifleSkin = 61;
    std::optional<float> cleanRun;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        ArmedMatch armed(each.Link);
        MatchFixture& match = armed.Match;
        MatchPlayer& alice = armed.Alice;
        for (TestEngine* peer : {&match.Server, alice.Peer}) {
            ASSERT_TRUE(ArmedMatch::Kit(*peer, alice).SetWeapon(Rifle, RifleSkin));
        }
        match.World.RunSeconds(1);
        alice.Input->SwitchWeapon = true;
        match.World.RunSeconds(0.2);
        alice.Input->SwitchWeapon = false;
        match.World.RunSeconds(1);

        // The shots of each end by weapon and command, and the windows that Bob's client draws for her.
        using Shot = std::pair<int, int>;
        std::map<TestEngine*, std::vector<Shot>> shots;
        for (TestEngine* peer : {&match.Server, alice.Peer}) {
            On(*peer);
            for (PlayerWeaponSlot* slot :
                 {ArmedMatch::Kit(*peer, alice).primaryWeapon(), ArmedMatch::Kit(*peer, alice).secondaryWeapon()}) {
                slot->onFire.Subscribe(slot, [slot, list = &shots[peer]](const TutorialPlayerCommand* command) {
                    list->emplace_back(slot->WeaponId(), command->ClockFrame);
                });
            }
        }
        // Bob's frame is the newest snapshot's, which a jittery link moves on by a few frames at a time.
        struct Window {
            int Weapon;
            int Length;
            int First;
            int Last;
            int Jump;
        };
        std::map<std::string, std::vector<Window>> drawn;
        float walked = 0;
        int bobsFrame = 0;
        const auto run = [&](double seconds) {
            for (long step = std::lround(seconds / match.World.StepSeconds); step > 0; --step) {
                const Vec3 before = match.PositionOn(match.Server, alice);
                match.World.Step();
                walked += glm::length(match.PositionOn(match.Server, alice) - before);
                On(*armed.Bob.Peer);
                PlayerWeaponSlot& slot = *ArmedMatch::Kit(*armed.Bob.Peer, alice).activeWeapon();
                const int now = slot.Now();
                const int jump = now - std::exchange(bobsFrame, now);
                for (const auto& [kind, shown, start, length] :
                     {std::tuple("reload", slot.ReloadingInProgress(now), slot.ReloadingStartFrame,
                                 slot.ReloadingDurationInFrames()),
                      std::tuple("equip", slot.EquippingInProgress(now), slot.EquippingStartFrame,
                                 slot.EquippingDurationInFrames())}) {
                    std::vector<Window>& windows = drawn[kind];
                    if (!shown) {
                        continue;
                    }
                    if (windows.empty() || windows.back().Weapon != slot.WeaponId() || start > windows.back().Last) {
                        windows.push_back({slot.WeaponId(), length, now, now, 1});
                    }
                    windows.back().Last = now;
                    windows.back().Jump = std::max(windows.back().Jump, jump);
                }
            }
        };
        const auto count = [&](TestEngine& peer) {
            On(peer);
            return ArmedMatch::Kit(peer, alice).secondaryWeapon()->CommandFrame;
        };

        // He walks to and fro, and the link fails.
        const auto walk = [&](double seconds) {
            for (double left = seconds; left > 0; left -= 0.5) {
                alice.Input->Horizontal = alice.Input->Horizontal > 0 ? -1 : 1;
                run(std::min(left, 0.5));
            }
        };
        walk(1);
        if (each.Stall > 0) {
            match.World.Link.Hold(TestNetwork::Port, each.Stall);
            walk(each.Stall);
        }
        if (each.Outage > 0) {
            match.World.Link.Conditions.Loss = 1;
            walk(each.Outage);
            match.World.Link.Conditions.Loss = each.Link.Loss;
        }
        walk(1);
        EXPECT_LE(count(*alice.Peer) - count(match.Server), 9)
            << "1 s after the link is back, the server runs commands given 0.3 s before at most";
        walked = 0;
        walk(5);
        if (!cleanRun) {
            cleanRun = walked;
        }
        EXPECT_NEAR(walked, *cleanRun, 0.05f * *cleanRun) << "metres in 5 s";
        alice.Input->Horizontal = 0;
        run(1);

        // Away from Bob: the clip, its reload and more; the rifle and back to the pistol; more, and a reload by hand.
        PlayerInputController& aim = match.ControllerOn(*alice.Peer, alice.Id);
        aim.SetYaw(aim.Yaw() + 180);
        run(0.3);
        alice.Input->Fire = true;
        run(3.5);
        alice.Input->Fire = false;
        for (int press = 0; press < 2; ++press) {
            alice.Input->SwitchWeapon = true;
            run(0.2);
            alice.Input->SwitchWeapon = false;
            run(1);
        }
        alice.Input->Fire = true;
        run(1);
        alice.Input->Fire = false;
        alice.Input->Reload = true;
        run(0.2);
        alice.Input->Reload = false;
        run(3);

        EXPECT_GT(shots[alice.Peer].size(), 13 + 3);
        EXPECT_EQ(shots[&match.Server], shots[alice.Peer]) << "the weapons and the commands of the shots";
        EXPECT_EQ(drawn["reload"].size(), 1);
        EXPECT_EQ(drawn["equip"].size(), 2);
        for (const auto& [kind, windows] : drawn) {
            for (const Window& window : windows) {
                EXPECT_NEAR(window.Last - window.First, window.Length, 1 + window.Jump)
                    << kind << " of weapon " << window.Weapon << " from frame " << window.First;
            }
        }
        armed.ExpectAliceAgreesEverywhere();
        for (TestEngine* peer : {&match.Server, alice.Peer}) {
            On(*peer);
            for (PlayerWeaponSlot* slot :
                 {ArmedMatch::Kit(*peer, alice).primaryWeapon(), ArmedMatch::Kit(*peer, alice).secondaryWeapon()}) {
                slot->onFire.Unsubscribe(slot);
            }
        }
    }
}

/// Rewrites the frame that each command of the client on `port` claims from now on.
Subscription ClaimFrames(SimulatedLink& link, int port, std::function<int(int claimed)> frame) {
    return link.Sending.Listen([port, frame = std::move(frame)](Bytes& bytes, int from, int) {
        if (from != port) {
            return;
        }
        const net::Packet packet = net::Packet::Parse(bytes).value();
        net::PacketWriter forged;
        forged.Begin(packet.Header);
        for (const net::Chunk& chunk : packet.Chunks) {
            if (chunk.Kind != net::ChunkKind::Command) {
                forged.Add(chunk.Kind, chunk.Payload);
                continue;
            }
            net::CommandChunk command = net::CommandChunk::Parse(chunk.Payload).value();
            command.Frame = frame(command.Frame);
            forged.Add(net::ChunkKind::Command, command.Encode());
        }
        const ByteView result = forged.Finish();
        bytes.assign(result.begin(), result.end());
    });
}

TEST(WeaponsFromAModifiedClient, AShotThatClaimsAnOldFrameIsWoundBackOnlyAsFarAsHerRoundTripAllows) {
    ArmedMatch armed({.Latency = 0.05});
    MatchFixture& match = armed.Match;
    // A wall that hides from Alice the spot four metres to Bob's right, but not Bob.
    for (TestEngine* peer : armed.Peers()) {
        On(*peer);
        Instantiate([](SceneObject& wall) {
            wall.SetLocalPosition({5.5f, 1.5f, 3});
            wall.Add<BoxCollider>(Vec3(8, 3, 0.3f));
        });
    }
    // From now on her client claims with each command a frame 80 older than the newest that it has. Bob steps
    // behind the wall, and a second later she fires where he stood in the frames that she claims.
    const Subscription tampering = ClaimFrames(match.World.Link, On(*armed.Alice.Peer).LocalPort(),
                                               [](int claimed) { return std::max(claimed - 80, 1); });
    match.World.RunSeconds(3);
    armed.Place(armed.Bob, {4, 0, 6}, 180, false);
    match.World.RunSeconds(0.5);
    On(match.Server);
    PlayerWeaponSlot& pistol = *ArmedMatch::Kit(match.Server, armed.Alice).secondaryWeapon();
    int fired = 0;
    pistol.onFire.Subscribe(&pistol, [&](const TutorialPlayerCommand*) { ++fired; });
    const int health = match.StateOn(match.Server, armed.Bob.Id).Health.Get();
    armed.Alice.Input->Fire = true;
    match.World.RunSeconds(1);
    armed.Alice.Input->Fire = false;
    match.World.RunSeconds(0.5);
    On(match.Server);
    pistol.onFire.Unsubscribe(&pistol);
    EXPECT_GE(fired, 3);
    EXPECT_EQ(match.StateOn(match.Server, armed.Bob.Id).Health.Get(), health) << "he was behind the wall by then";
}

TEST(WeaponsFromAModifiedClient, FramesHeldAndThenSpentGiveNoShorterEquip) {
    ArmedMatch armed({.Latency = 0.05});
    MatchFixture& match = armed.Match;
    MatchPlayer& alice = armed.Alice;
    for (TestEngine* peer : {&match.Server, alice.Peer}) {
        ASSERT_TRUE(ArmedMatch::Kit(*peer, alice).SetWeapon(7, 61));
    }
    match.World.RunSeconds(1);
    // Her client holds its frame for 45 commands and then claims the true ones again; then she switches to her
    // pistol and fires as soon as she may.
    int held = 0;
    std::optional<int> from;
    const Subscription tampering = ClaimFrames(match.World.Link, On(*alice.Peer).LocalPort(), [&](int claimed) {
        if (!from) {
            from = claimed;
        }
        return held++ < 45 * 3 ? *from : claimed; // each command goes in three packets
    });
    match.World.RunSeconds(2);
    On(match.Server);
    PlayerWeaponKit& kit = ArmedMatch::Kit(match.Server, alice);
    PlayerWeaponSlot& pistol = *kit.secondaryWeapon();
    std::optional<int> switched;
    std::optional<int> shot;
    kit.onActiveWeaponChanged.Subscribe(&kit, [&] { switched = net::Network::Current().ServerFrame(); });
    pistol.onFire.Subscribe(
        &pistol, [&](const TutorialPlayerCommand*) { shot = shot.value_or(net::Network::Current().ServerFrame()); });
    alice.Input->SwitchWeapon = true;
    alice.Input->Fire = true;
    match.World.RunSeconds(0.2);
    alice.Input->SwitchWeapon = false;
    match.World.RunSeconds(1);
    alice.Input->Fire = false;
    On(match.Server);
    kit.onActiveWeaponChanged.Unsubscribe(&kit);
    pistol.onFire.Unsubscribe(&pistol);
    ASSERT_TRUE(switched && shot);
    EXPECT_GE(*shot - *switched, pistol.EquippingDurationInFrames())
        << "server frames from the switch to the first shot";
}

} // namespace
} // namespace kovar
