#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/physics/collider.h"
#include "match/gameplay/player/player_input_controller.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "match/gameplay/weapons/weapon_def_helper.h"
#include "match/net/global_events.h"
#include "match/net/player_command.h"
#include "match/net/player_state.h"
#include "support/armed_match.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    EXPECT_EQ(ShootAtBob(4), 4);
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

} // namespace
} // namespace kovar
