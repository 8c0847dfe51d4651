#include "engine/net/entity.h"
#include "engine/render/particle_system.h"
#include "foundation/injection/container.h"
#include "foundation/signals/signal_bus.h"
#include "match/gameplay/player/player_access_point.h"
#include "match/gameplay/signals.h"
#include "match/gameplay/view/player_gun_weapon_view.h"
#include "match/gameplay/view/shot_effects.h"
#include "match/gameplay/view/weapon_view.h"
#include "match/gameplay/weapons/player_hit_memory.h"
#include "match/gameplay/weapons/player_weapon_slot.h"
#include "support/armed_match.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

/// What one peer showed of Alice's shots, as it showed her last shot.
struct Shown {
    Shown(TestEngine& peer, const ArmedMatch& armed) : Peer(&peer) {
        On(peer);
        ContainerHolder::Container().Resolve<SignalBus>()->Subscribe<HitEnemySignal>(&Listener, [this] { ++Hits; });
        const Handle<PlayerGunWeaponView> pistol = ArmedMatch::EntityOn(peer, armed.Alice)
                                                       .Object()
                                                       .FindChild("SecondaryWeapon")
                                                       ->GetComponent<PlayerGunWeaponView>();
        Pistol = pistol->view;
        // The view has had the shot by then: it subscribed first.
        pistol->_playerWeaponSlot->onFire.Subscribe(&Listener, [this, view = pistol->view](auto) {
            Flashed = view->MuzzleParticleSystem->IsPlaying();
            Tracers = ShotEffects::Playing(ShotEffects::Tracer);
        });
    }

    TestEngine* Peer;
    Tracked Listener;
    Handle<WeaponView> Pistol;
    int Hits = 0;
    bool Flashed = false;
    int Tracers = 0;
};

// Every peer replays Alice's shots at Bob: a flash at her muzzle, which dies away, a tracer, and the hit on Bob, which
// his model will fall from. Only her own HUD hears of her hits. Through her scope she sees no tracers of her own; the
// others do.
TEST(PlayerGunWeaponViewTest, EveryPeerShowsTheShotAndOnlyTheShooterHearsOfHisHits) {
    ArmedMatch armed;
    std::vector<std::unique_ptr<Shown>> peers;
    for (TestEngine* peer : armed.Peers()) {
        peers.push_back(std::make_unique<Shown>(*peer, armed));
    }
    const int hits = armed.ShootAtBob(2);
    ASSERT_EQ(hits, 2);
    for (const auto& shown : peers) {
        SCOPED_TRACE(shown->Peer == armed.Alice.Peer ? "Alice" : shown->Peer == armed.Bob.Peer ? "Bob" : "server");
        EXPECT_TRUE(shown->Flashed);
        EXPECT_GE(shown->Tracers, 1);
        EXPECT_EQ(shown->Hits, shown->Peer == armed.Alice.Peer ? hits : 0);
        On(*shown->Peer);
        const PlayerHit& hit =
            PlayerAccessPoint::Of(ArmedMatch::EntityOn(*shown->Peer, armed.Bob))->PlayerHitMemory->Hit;
        EXPECT_TRUE(hit.WeaponDef);
        EXPECT_LT(glm::distance(hit.Position, armed.Match.PositionOn(*shown->Peer, armed.Bob)), 2.5f);
    }
    // Its smoke gone, the flash sleeps.
    armed.Match.World.RunSeconds(0.5);
    for (const auto& shown : peers) {
        EXPECT_FALSE(shown->Pistol->muzzleFlash()->IsActiveSelf());
    }

    armed.Alice.Input->IsSniping = true;
    ASSERT_EQ(armed.ShootAtBob(1), 1);
    for (const auto& shown : peers) {
        SCOPED_TRACE(shown->Peer == armed.Alice.Peer ? "Alice" : shown->Peer == armed.Bob.Peer ? "Bob" : "server");
        EXPECT_TRUE(shown->Flashed);
        EXPECT_EQ(shown->Tracers > 0, shown->Peer != armed.Alice.Peer);
    }
}

} // namespace
} // namespace kovar
